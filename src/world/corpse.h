#pragma once

#include <vector>

#include "core/engine.h"

/// The loose pieces that a fighter leaves at death.
class Corpse : public Component {
public:
    /// In units per second.
    Vec3 vel;
    /// In seconds.
    float lifeSpan = 10;
    std::vector<Ref<RigidBody>> list;
    int endFrame = 0;

    void onStart() override;
    void onStep() override;
};
