#include <gtest/gtest.h>

#include <functional>

#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/own_fighter.h"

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

    Watched() {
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
// the pace, for the time and along the arc that the bot saw on earlier looks; what the looks since show, it does not
// see yet.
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
    };
    const Case cases[] = {
        {"standing, nothing pressed", [](Watched& w) { w.stand(kLate); }, 0, 0, true, false, true},
        {"walked on where the stick pushed", [](Watched& w) { w.walk(kLate); }, kLate * kPace, 0, true, false, true},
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
        const Self me = w.model.now(kLate, 1, false);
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
