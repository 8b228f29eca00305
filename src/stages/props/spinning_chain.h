#pragma once

#include "core/engine.h"

class Player;

/// A chain that whirls, and hurts, while the fighter who wears it is in its default state.
class SpinningChain : public Component {
public:
    Ref<Player> objOwner;
    Ref<Object> objChain;
    /// The chain's hit box.
    Ref<Object> areaAttack;
    float rotX = 0, rotY = 0, scaleZ = 0.9f, rotSpeed = 3;
    bool isInit = false;

    void onStep() override;

private:
    void findOwner();
};
