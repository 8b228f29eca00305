/*
 * Walks character controllers through small built scenes and checks where `move` leaves them: on
 * level ground, against walls, on steps, stairs and ramps, in the air, under a ceiling and on a
 * rising platform. Most start from `standingAt`, which needs ground below, and `walk` repeats one
 * displacement and counts the moves that end off the ground. The last test casts rays straight
 * down instead.
 */
#include "tests/platform/physics_fixture.h"

namespace {

using namespace engine;

class Controller : public PhysicsTest {
protected:
    static CharacterController& standingAt(Vec3 feet) {
        CharacterController& control = fighterAt(feet);
        control.move({0, -0.1f, 0});
        EXPECT_TRUE(control.isGrounded());
        return control;
    }

    /// Returns how many of the moves left it off the ground.
    static int walk(CharacterController& control, Vec3 displacement, int moves) {
        int airborne = 0;
        for (int i = 0; i < moves; ++i) {
            control.move(displacement);
            airborne += !control.isGrounded();
        }
        return airborne;
    }

    static Vec3 at(const CharacterController& control) { return control.object().position(); }
};

TEST_F(Controller, KeepsLevelAndGroundedAcrossSeamsWhateverPressesItDown) {
    for (int i = 0; i < 30; ++i) solid({200.0f + i, -1, -5}, {201.0f + i, 0, 5});
    for (const float press : {0.0f, -0.009f, -0.1f}) {
        CharacterController& control = standingAt({200.5f, 0, 0});
        // 400 moves of 0.05 cross twenty seams between the unit boxes, and a press of 0 has to
        // keep the ground as well as a real push down.
        for (int i = 0; i < 400; ++i) {
            control.move({0.05f, press, 0.003f});
            ASSERT_TRUE(control.isGrounded() && !control.touchedSides()) << press << " at " << at(control).x;
            ASSERT_NEAR(at(control).y, 0, 1e-4f);
        }
        EXPECT_NEAR(at(control).x, 220.5f, 0.01f);
    }
}

TEST_F(Controller, KeepsExactlyItsXAgainstAWallAndSlidesAlongItIntoACorner) {
    floor();
    solid({251.3f, 0, -10}, {253, 5, 10});
    solid({240, 0, 4}, {253, 5, 5}, kZones);
    CharacterController& control = standingAt({250, 0, 0});
    walk(control, {0.07f, -0.1f, 0}, 30);
    const float x = at(control).x;
    // The wall's face at 251.3 less a radius of 0.3. The later pushes must leave x exactly equal,
    // not just near.
    EXPECT_NEAR(x, 251, 1e-3f);
    for (const Vec3 push : {Vec3{0.2f, -0.01f, 0}, Vec3{0.001f, 0, 0}, Vec3{0.07f, -0.1f, 0.05f}}) {
        EXPECT_EQ(walk(control, push, 100), 0);
        EXPECT_EQ(at(control).x, x);
        EXPECT_TRUE(control.touchedSides());
    }
    EXPECT_NEAR(at(control).z, 3.7f, 1e-3f);
    // One move far longer than the wall is thick must still stop at its face.
    control.move({30, 0, 0});
    EXPECT_EQ(at(control).x, x);
}

TEST_F(Controller, StepsUpByNoMoreThanItsOffset) {
    floor();
    float z = -9;
    for (const float height : {0.05f, 0.25f, 0.6f, 1.0f, 1.1f}) {
        // Each height has its own lane, 2 wide and 3 apart, so a controller meets one step only.
        // Even at 0.008 the 250 moves cover 2, enough to reach the step at 1.
        solid({1, 0, z - 1}, {200, height, z + 1});
        for (const float speed : {0.008f, 0.07f, 0.4f}) {
            CharacterController& control = standingAt({0, 0, z});
            EXPECT_EQ(walk(control, {speed, -0.01f, 0}, 250), 0) << height << " at " << speed;
            EXPECT_NEAR(at(control).y, height <= 1 ? height : 0, 0.01f) << height << " at " << speed;
        }
        z += 3;
    }
}

TEST_F(Controller, StaysGroundedUpAndDownStairsAndRampsButFallsOffLedges) {
    floor();
    for (int i = 0; i < 8; ++i) solid({-20, 0, -5}, {-1 - i * 0.5f, (i + 1) * 0.3f, 5});
    ramp({2, 0, 0}, 40);
    for (const float side : {-1.0f, 1.0f}) {
        CharacterController& control = standingAt({0, 0, 0});
        EXPECT_EQ(walk(control, {side * 0.07f, 0, 0}, 100), 0);
        EXPECT_GT(at(control).y, 2.39f);
        const Vec3 resting = at(control);
        // Pressing down on the slope must not make it creep, so the position is compared exactly.
        walk(control, {0, -0.1f, 0}, 50);
        EXPECT_EQ(at(control), resting);
        EXPECT_EQ(walk(control, {side * -0.07f, 0, 0}, 100), 0);
        EXPECT_LT(at(control).length(), 0.05f);
    }
    CharacterController& control = standingAt({-19, 2.4f, 0});
    // The 30 moves cover 2.1 and pass the edge at -20. The fall has to begin near the top, not
    // snap to the floor 2.4 below.
    EXPECT_GT(walk(control, {-0.07f, -0.01f, 0}, 30), 0);
    EXPECT_GT(at(control).y, 1.5f);
}

TEST_F(Controller, ClimbsNeitherASteepSlopeNorAWallOfStackedBoxes) {
    floor();
    ramp({2, 0, 0}, 70);
    // Each box is 0.5 high, which alone is low enough to step onto, but stacked they form a wall 4
    // high.
    for (int i = 0; i < 8; ++i) solid({-3, i * 0.5f, -5}, {-2, i * 0.5f + 0.5f, 5});
    CharacterController& control = standingAt({0, 0, 0});
    walk(control, {0.07f, -0.1f, 0}, 200);
    EXPECT_LT(at(control).y, 0.1f);

    // A jump along the wall is neither cut short nor caught by its seams.
    walk(control, {-0.07f, -0.1f, 0}, 100);
    float apex = 0;
    int steps = 0;
    do {
        // The rise shrinks by 0.009 a move and is positive for 23 moves, so the apex is 23 * 0.2 -
        // 0.009 * 253 = 2.32.
        control.move({-0.07f, 0.2f - 0.009f * steps, 0});
        apex = std::max(apex, at(control).y);
    } while (!control.isGrounded() && ++steps < 100);
    EXPECT_NEAR(apex, 2.32f, 0.05f);
    EXPECT_NEAR(at(control).y, 0, 1e-3f);
}

TEST_F(Controller, DoesNotStepUpInTheAirAndStopsAtCeilings) {
    solid({1, -5, -5}, {5, 0.6f, 5});
    solid({-5, 2, -5}, {0.9f, 3, 5});
    CharacterController& control = fighterAt({0, 0, 0});
    // From the ground, the box top at 0.6 would be low enough to step onto; in the air the box
    // blocks at 1 - 0.3 = 0.7.
    EXPECT_EQ(walk(control, {0.1f, -0.001f, 0}, 20), 20);
    EXPECT_NEAR(at(control).x, 0.7f, 1e-3f);
    control.move({0, 4, 0});
    EXPECT_TRUE(control.touchedAbove());
    EXPECT_NEAR(at(control).y, 1, 1e-3f);
}

TEST_F(Controller, ComesOutOnTopOfTheFloorAndRidesUpWithAPlatform) {
    solid({-5, -0.3f, -5}, {0, 0, 5});
    solid({0, -0.3f, -5}, {5, 0, 5});
    // At 0.55 the feet are below the underside of the floor, which is 0.3 thick, and still must
    // come out on top.
    for (const float depth : {0.1f, 0.35f, 0.55f})
        EXPECT_LT((at(standingAt({0.02f, -depth, 0})) - Vec3{0.02f, 0, 0}).length(), 0.01f) << depth;

    Object& platform = solid({10, -1, -1}, {12, 0, 1}).object();
    pin(platform);
    CharacterController& rider = standingAt({11, 0, 0});
    for (int i = 0; i < 20; ++i) {
        platform.setPosition(platform.position() + kUp * 0.05f);
        EXPECT_EQ(walk(rider, {0, -0.01f, 0}, 1), 0);
    }
    EXPECT_NEAR(at(rider).y, 1, 0.01f);
}

TEST_F(Controller, IsStoppedOnlyByScenery) {
    floor();
    fighterAt({1, 0, 0});
    solid({2, 0, -1}, {3, 3, 1}).isTrigger = true;
    solid({4, 0, -1}, {5, 3, 1}, kLoose);
    solid({6, 0, -1}, {7, 3, 1}).setEnabled(false);
    BoxCollider& gate = solid({8, 0, -1}, {9, 3, 1});
    CharacterController& control = standingAt({0, 0, 0});
    // It passes the fighter, the trigger, the loose box and the disabled one, then stops 0.3 short
    // of the gate at 8.
    walk(control, {0.1f, 0, 0}, 100);
    EXPECT_NEAR(at(control).x, 7.7f, 1e-3f);

    gate.center.y = 5;
    runFrames();
    walk(control, {0.1f, 0, 0}, 20);
    EXPECT_NEAR(at(control).x, 9.7f, 1e-3f);
}

TEST_F(Controller, TheGroundRayFindsTheFirstSceneryOfItsMask) {
    floor();
    ramp({100, 0, 0}, 45);
    solid({-1, 1, -1}, {1, 2, 1});
    solid({-1, 3, -1}, {1, 4, 1}).isTrigger = true;
    solid({-1, 5, -1}, {1, 6, 1}, kZones);
    const auto depthBelow = [](Vec3 origin, float reach = 1000) { return castRayDown(origin, reach, 1).value_or(-1); };
    // The zone is outside mask 1 and the box with its top at 4 is a trigger, so the first hit is
    // the box top at 2, which is 8 below.
    EXPECT_NEAR(depthBelow({0, 10, 0}), 8, 1e-3f);
    // A ray that starts inside the box ignores it and finds the floor.
    EXPECT_NEAR(depthBelow({0, 1.5f, 0}), 1.5f, 1e-3f);
    EXPECT_NEAR(depthBelow({103, 10, 0}), 7, 0.01f);
    EXPECT_EQ(depthBelow({0, 10, 0}, 7), -1);
    EXPECT_EQ(depthBelow({0, 10, 11}), -1);
}

}  // namespace
