#include <gtest/gtest.h>

#include <functional>

#include "platform/physics.h"
#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/own_fighter.h"
#include "tools/common/bot/terrain.h"
#include "tools/common/game_run.h"

namespace {

using Pose = OwnLook::Pose;

constexpr int kLate = 12, kCombo = 30, kJump = 40;
constexpr float kPace = 0.1f;

/// A fighter that the bot has watched walk right, do a combo and jump, each seen through, up to step `now`.
struct Watched {
    OwnFighter model;
    int step = 0;
    OwnLook last{.look = "charhero", .isComboReady = true};

    /// One step: the screen shows `shown`, then the hand sends `press`.
    void play(Pose pose, Vec3 moved, OwnPress press = {}, float height = 0) {
        last.step = step;
        last.pose = pose;
        last.position += moved;
        last.position.y = height;
        last.isGrounded = height == 0 && pose != Pose::Air;
        model.look(last);
        press.step = step++;
        model.pressed(press);
    }
    void walk(int steps) {
        for (int i = 0; i < steps; ++i) play(Pose::Stand, {kPace, 0, 0}, {.stick = {1, 0}});
    }
    void stand(int steps) {
        for (int i = 0; i < steps; ++i) play(Pose::Stand, {});
    }
    /// A super's flash holds the game still for so many pictures: the screen shows the last step again, and the hand
    /// goes on pushing the stick.
    void holdStill(int pictures) {
        for (int i = 0; i < pictures; ++i) {
            model.look(last);
            model.pressed({.step = last.step, .stick = {1, 0}});
        }
    }

    /// At that depth across the street.
    explicit Watched(float z = 0) {
        last.position.z = z;
        walk(20);
        play(Pose::Stand, {}, {.down = {false, false, true, false}});
        for (int i = 1; i < kCombo; ++i) play(Pose::Busy, {});
        play(Pose::Stand, {}, {.down = {false, true, false, false}});
        for (int i = 1; i < kJump; ++i) play(Pose::Air, {}, {}, 0.05f * i * (kJump - i) / kJump);
        stand(kLate + 2);
        (void)model.now(kLate, 1, false);
    }
};

}  // namespace

// The fighter as the bot takes it to be now: the look of twelve steps ago, run on through what the hand did since, at
// the pace, for the time and along the arc that the bot saw on earlier looks, the fighter answering the stick a step
// after it is pushed; what the looks since show, it does not see yet.
TEST(FairOwnFighter, RunsTheLateLookOnThroughItsOwnPresses) {
    Watched base;
    ASSERT_FLOAT_EQ(base.model.pace().x, kPace);
    ASSERT_EQ(base.model.lengthOf(OwnFighter::Move::Combo), kCombo);
    ASSERT_EQ(base.model.jumpLength(), kJump);

    struct Case {
        const char* what;
        std::function<void(Watched&)> since;
        float movedX, height;
        bool isFree, isAirborne, isComboReady;
        int lateness = kLate;
    };
    const Case cases[] = {
        {"standing, nothing pressed", [](Watched& w) { w.stand(kLate); }, 0, 0, true, false, true},
        {"walked on where the stick pushed, a step after each push", [](Watched& w) { w.walk(kLate); },
         (kLate - 1) * kPace, 0, true, false, true},
        {"a combo pressed since is under way, its gauge spent",
         [](Watched& w) {
             w.play(Pose::Stand, {}, {.down = {false, false, true, false}});
             w.stand(kLate - 1);
         },
         0, 0, false, false, false},
        {"a jump pressed since is in the air, as high as the last one at that point",
         [](Watched& w) {
             w.play(Pose::Stand, {}, {.down = {false, true, false, false}});
             w.stand(kLate - 1);
         },
         0, 0.05f * kLate * (kJump - kLate) / kJump, false, true, true},
        {"a jump pressed on the step before a look that still shows it standing is in the air all the same",
         [](Watched& w) {
             w.play(Pose::Stand, {}, {.down = {false, true, false, false}});
             w.stand(kLate);
         },
         0, 0.05f * (kLate + 1) * (kJump - kLate - 1) / kJump, false, true, true, kLate - 1},
        {"a blow that landed since is not seen",
         [](Watched& w) {
             for (int i = 0; i < kLate; ++i) w.play(Pose::Hurt, {-0.1f, 0, 0});
         },
         0, 0, true, false, true},
    };
    for (const Case& c : cases) {
        Watched w;
        const float seenX = w.last.position.x;
        c.since(w);
        const Self me = w.model.now(c.lateness, 1, false);
        EXPECT_NEAR(me.position.x - seenX, c.movedX, 0.02f) << c.what;
        EXPECT_NEAR(me.position.y, c.height, 0.02f) << c.what;
        EXPECT_EQ(me.isFree, c.isFree) << c.what;
        EXPECT_EQ(me.isAirborne, c.isAirborne) << c.what;
        EXPECT_EQ(me.isComboReady, c.isComboReady) << c.what;
    }
}

// A combo seen through once is waited out for as long as it took, and no longer, seen from the look of its press.
TEST(FairOwnFighter, TakesItsFighterFreeAgainWhenItsMoveHasRunItsLearnedLength) {
    for (const int since : {kCombo - 5, kCombo + 2}) {
        Watched w;
        w.play(Pose::Stand, {}, {.down = {false, false, true, false}});
        w.stand(since - 1);
        EXPECT_EQ(w.model.now(since - 1, 1, false).isFree, since > kCombo) << since << " steps after the press";
    }
}

// Before it has seen a whole jump, a jump that it presses rises and falls as its fighter's jump does, and a hop cut
// short, as by a ledge met on the way up, teaches it no arc: a jump taken to land at once, or as soon as the hop had,
// left its fighter on the ground to the legs while it flew.
TEST(FairOwnFighter, JumpsAsItsFighterJumpsUntilItSeesAWholeJump) {
    constexpr float kSpeed = 0.2f, kPull = -0.01f;
    const auto heightAfter = [&](int steps) { return kSpeed * steps + kPull * steps * (steps - 1) / 2; };
    OwnFighter unseen;
    unseen.expectJump(kSpeed, kPull);
    for (int step = 0; step < 5; ++step) {
        unseen.look({.step = step, .look = "charhero"});
        unseen.pressed({.step = step, .down = {false, step == 4, false, false}});
    }
    const Self rising = unseen.now(0, 1, false);
    ASSERT_TRUE(rising.isAirborne);
    for (int step = 5; step < 5 + kLate; ++step) {
        unseen.look({.step = step, .look = "charhero"});
        unseen.pressed({.step = step});
    }
    EXPECT_NEAR(unseen.now(kLate, 1, false).position.y, heightAfter(kLate + 1), 0.02f);

    Watched w;
    w.play(Pose::Stand, {}, {.down = {false, true, false, false}});
    for (int i = 1; i < 6; ++i) w.play(Pose::Air, {}, {}, 0.1f * i);
    w.stand(3);
    (void)w.model.now(0, 1, false);
    EXPECT_EQ(w.model.jumpLength(), kJump);
}

namespace {

constexpr int kStoop = 11;
constexpr OwnPress kPickUpPress{.down = {true, false, false, false}, .picksUp = true};

/// Attack pressed over something to pick it up, and what the screen showed of the fighter for `answer` steps after.
void pressToPickUp(Watched& w, Pose answer, int answerSteps, bool isSideView) {
    w.last.isSideView = isSideView;
    w.play(Pose::Stand, {}, kPickUpPress);
    for (int i = 0; i < answerSteps; ++i) w.play(answer, {});
}

}  // namespace

// A pick-up lasts as long as the stoop that the screen showed after the press; a press that threw a jab instead teaches
// nothing of how long a pick-up takes. The stoop plays the crouch's clip, drawn as a guard in a street.
TEST(FairOwnFighter, LearnsHowLongAPickUpTakesOnlyFromTheStoopsThatItSaw) {
    struct Case {
        const char* what;
        bool isSideView;
        Pose answer;
        int steps, learned;
    };
    const Case cases[] = {
        {"stooped in a street", false, Pose::Guard, kStoop, kStoop + 1},
        {"stooped in a side view", true, Pose::Crouch, kStoop, kStoop + 1},
        {"jabbed in a street", false, Pose::Jab, 40, 30},
        {"jabbed in a side view", true, Pose::Jab, 40, 30},
    };
    for (const Case& c : cases) {
        Watched w;
        pressToPickUp(w, c.answer, c.steps, c.isSideView);
        w.stand(2);
        (void)w.model.now(0, 1, false);
        EXPECT_EQ(w.model.lengthOf(OwnFighter::Move::PickUp), c.learned) << c.what;
    }
}

namespace {

void addBox(const char* name, Vec3 at, Vec3 size) {
    Object& box = engine::createObject(name);
    box.setPosition(at);
    box.add<BoxCollider>().size = size;
}

}  // namespace

// What the screen shows of the ground stops a walk that the bot runs on at a wall and drops it off an edge, and a jump
// comes down on the floor under it; a super's flash, which holds the game still, walks it nowhere. The fighter was
// last seen at 2 along the street, on ground whose top is at 0. Each case has a street of its own, at its own depth.
TEST(FairOwnFighter, RunsItsFighterOnAsTheGroundThatItSeesLetsIt) {
    struct Case {
        const char* what;
        std::function<void(float z)> build;
        std::function<void(Watched&)> since;
        float leastX, mostX, leastY, mostY;
        bool isAirborne;
        int lateness = kLate;
    };
    const auto ground = [](float z) { addBox("ground", {0, -0.5f, z}, {40, 1, 10}); };
    const auto walkOn = [](Watched& w) { w.walk(kLate); };
    const Case cases[] = {
        {"on open ground, as far as the stick pushed", ground, walkOn, 3.05f, 3.15f, 0, 0, false},
        {"into a wall, no further than its face",
         [&](float z) {
             ground(z);
             addBox("wall", {3, 1, z}, {1, 2, 10});
         },
         walkOn, 2.1f, 2.5f, 0, 0, false},
        {"off an edge, falling below it",
         [](float z) {
             addBox("ledge", {-8, -0.5f, z}, {20.5f, 1, 10});
             addBox("below", {10, -2.5f, z}, {15, 1, 10});
         },
         walkOn, 2.5f, 3.15f, -1.9f, -0.001f, true},
        {"in a jump, down on a floor that is higher than where it took off, and on from there",
         [&](float z) {
             ground(z);
             addBox("step", {5, 0.2f, z}, {5, 0.4f, 10});
         },
         [](Watched& w) {
             w.play(Pose::Stand, {}, {.stick = {1, 0}, .down = {false, true, false, false}});
             for (int i = 0; i < kJump - 5; ++i) w.play(Pose::Stand, {}, {.stick = {1, 0}});
         },
         4, 5.5f, 0.4f, 0.4f, false, kJump - 4},
        {"in a jump out over a drop with no floor in sight, falling on past the arc's end",
         [](float z) {
             addBox("ledge", {-8, -0.5f, z}, {21, 1, 10});
         },
         [](Watched& w) {
             w.play(Pose::Stand, {}, {.stick = {1, 0}, .down = {false, true, false, false}});
             for (int i = 0; i < kJump + 5; ++i) w.play(Pose::Stand, {}, {.stick = {1, 0}});
         },
         3, 8, -10, -0.05f, true, kJump + 6},
        {"through a flash, only in the steps that went on", ground,
         [](Watched& w) {
             w.walk(2);
             w.holdStill(20);
             w.stand(kLate - 2);
         },
         2.15f, 2.25f, 0, 0, false},
    };
    openEngine();
    float z = 0;
    for (const Case& c : cases) {
        z += 30;
        c.build(z);
        const Terrain terrain = Terrain::inSight({2, 0, z}, {}, nullptr);
        Watched w(z);
        ASSERT_NEAR(w.last.position.x, 2, 0.01f);
        c.since(w);
        const Self me = w.model.now(c.lateness, 1, false, &terrain);
        EXPECT_GE(me.position.x, c.leastX) << c.what;
        EXPECT_LE(me.position.x, c.mostX) << c.what;
        EXPECT_GE(me.position.y, c.leastY - 0.01f) << c.what;
        EXPECT_LE(me.position.y, c.mostY + 0.01f) << c.what;
        EXPECT_EQ(me.isAirborne, c.isAirborne) << c.what;
    }
}
