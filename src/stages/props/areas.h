#pragma once

#include "core/engine.h"

class Player;

/// Puts the fighter in side view and, unless it sleeps, at the depth of `lane`.
void keepOnLane(Player& fighter, const Object& lane);

/// A pit: hurts the fighters that fall into it.
class AreaFall : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

/// Keeps the fighters inside it on the lane at its own z.
class AreaPlatformSnap : public Component {
public:
    void onTriggerStay(Collider& other) override;
};

/// A side-view stretch: fighters step onto the lane at its own z as they enter, and are free again as they leave.
class AreaPlatformer : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};
