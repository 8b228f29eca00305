/*
 * Gives physics tests an engine with an empty scene and static helpers that put boxes, ramps and
 * fighters into it, placed by their corners, surface or feet rather than by their centre. The
 * layer numbers are written out here, so they must agree with the game's layer matrix.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "tools/common/game_run.h"

/// An empty scene under the game's own layer matrix.
class PhysicsTest : public testing::Test {
protected:
    static constexpr int kFighters = 8, kHitBoxes = 9, kProjectiles = 13, kLoose = 14, kZones = 20;

    void SetUp() override { openEngine(); }

    static engine::Object& objectAt(engine::Vec3 position, int layer, engine::Object* parent = nullptr) {
        engine::Object& object = engine::createObject("thing", parent);
        object.layer = layer;
        object.setLocalPosition(position);
        return object;
    }

    static engine::BoxCollider& solid(engine::Vec3 min, engine::Vec3 max, int layer = 0) {
        auto& box = objectAt((min + max) / 2, layer).add<engine::BoxCollider>();
        box.size = max - min;
        return box;
    }

    /// Long, as a street is, with its top at 0.
    static engine::BoxCollider& floor() { return solid({-300, -1, -10}, {300, 0, 10}); }

    /// Rises towards +x, with its surface passing through `through`.
    static void ramp(engine::Vec3 through, float degrees) {
        auto& box = objectAt(through, 0).add<engine::BoxCollider>();
        box.size = {40, 1, 20};
        box.rotation = engine::Quat::euler({0, 0, degrees});
        // The centre lies half the box's height below the surface, along the tilted box's own
        // down, so its top face and not its middle goes through the point at any angle.
        box.center = box.rotation * engine::Vec3{0, -0.5f, 0};
    }

    static void pin(engine::Object& object) {
        auto& body = object.add<engine::RigidBody>();
        body.useGravity = false;
        body.freezeRotation = true;
    }

    static engine::CharacterController& fighterAt(engine::Vec3 feet) {
        engine::Object& object = objectAt(feet, kFighters);
        pin(object);
        auto& control = object.add<engine::CharacterController>();
        control.height = 1;
        control.radius = 0.3f;
        // Half the height up, so that the object's position is the feet.
        control.center = {0, 0.5f, 0};
        control.stepOffset = 1;
        control.slopeLimit = 60;
        return control;
    }
};
