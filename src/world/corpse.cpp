/*
 * Throws a corpse's rigid bodies apart at the start, with a shared velocity plus random scatter,
 * and destroys the whole object after its life span.
 */
#include "world/corpse.h"

#include "core/common.h"
#include "platform/clock.h"
#include "platform/physics.h"

void Corpse::onStart() {
    // Turned into steps once, so a later change of lifeSpan has no effect.
    endFrame = Common::frameCount + static_cast<int>(lifeSpan * engine::kStepsPerSecond);
    const auto scatter = [] { return Common::Rnd(10.f) - 5; };
    for (RigidBody* piece : object().getAllInChildren<RigidBody>()) {
        list.push_back(piece);
        piece->velocity = vel + Vec3{scatter(), scatter(), scatter()};
        piece->addTorque(piece->velocity);
        piece->drag = 0.1f;
    }
}

void Corpse::onStep() {
    if (Common::frameCount > endFrame) engine::destroy(&object());
}
