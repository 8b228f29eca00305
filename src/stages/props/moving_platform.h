#pragma once

#include "world/game_obj.h"

/// Carries the fighters that stand on it. A clip moves it.
class MovingPlatform : public GameObj {
public:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// A fairground wheel whose gondolas, in `objLink`, hang upright.
class VozozarerWheel : public GameObj {
public:
    void onStart() override;
    void onStep() override;
};
