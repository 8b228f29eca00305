#pragma once

#include "core/engine.h"

/// A label that pops, rises and fades.
class FloatingText : public Component {
public:
    int stateFrame = 0;
    /// 0 is white, 2 green, anything else orange.
    int colorID = 0;
    float alpha = 1;

    void onStart() override;
    void onStep() override;
};

/// A sticky ball that gathers the marked objects it rolls over.
class PlayerBall : public Component {
public:
    float size = 3;

    void onTriggerEnter(Collider& other) override;
};

/// A bystander who fidgets now and then.
class Civilian : public Component {
public:
    int endFrame = 0;

    void onStep() override;
};
