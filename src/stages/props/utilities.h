#pragma once

#include "core/engine.h"

class SelfDestructer : public Component {
public:
    /// In seconds.
    float lifeSpan = 10;
    int endFrame = 0;

    void onStart() override;
    void onStep() override;
};

/// Stays aligned with the world whatever its parent does.
class FaceCamera : public Component {
public:
    void onStep() override { object().setRotation({}); }
};

/// Points its forward axis at the camera.
class FaceCamera2 : public Component {
public:
    void onStep() override;
};

/// Switches on the meshes and sprites of its object and of the active ones below it.
class ShowObject : public Component {
public:
    void onStart() override;
};

/// Keeps its object on one stage alone, or with `isThere` false on every stage but that one, so that a map that
/// several stages share can ease one of them; where it is not kept, the object goes before the first step.
class StageOnly : public Component {
public:
    int stage = 0;
    bool isThere = true;

    void onStart() override;
};

/// Logs how many meshes its object holds.
class ShareMaterials : public Component {
public:
    void onStart() override;
};

/// A test rig: rolls a ball with W and S, turns with A and D, and keeps the camera behind it.
class BallPusher : public Component {
public:
    Ref<Object> objBall;
    Ref<RigidBody> rb;

    void onStart() override;
    void onStep() override;
};

/// Scenery that repeats every `period` along x, under a parent that rolls left and now and then jumps back.
/// It shifts itself so that the jump cannot be seen.
class Treadmill : public Component {
public:
    float period = 50;

    void onLateFrame() override;

private:
    float parentX_ = 0;
};
