/*
 * Tests how clips play on a small puppet built from asset text. Clip events call the Listener,
 * which strings together the words it hears, so the order and number of events can be read from
 * one string; the arm's position shows the pose. One frame advances a clip by one unit of its
 * length at speed 1, so testswing takes four frames.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/registry.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;

struct Listener : Component {
    std::string heard;

    void hear(const std::string& word) { heard += word; }
    // Stops the animation from inside one of its own events.
    void halt() { object().get<Animation>()->stop(); }
};

constexpr const char* kAssets = R"(
template puppet
  Listener
  clips test*
  node arm at=0,1,0
  node fist active=0
clip testswing length=4
  at 0: event hear a
  at 2: event hear b; key fist active=1
  at 4 ease=linear: key arm move=4,0,0; event hear c
clip testloop from=testswing loop
clip testhalt length=4
  at 1: event hear a; event halt; event hear b
)";

class Clips : public testing::Test {
protected:
    void SetUp() override {
        openEngine();
        // Registered before findTemplate builds the puppet, whose text names the component and its
        // methods.
        registerComponent<Listener>("Listener").method("hear", &Listener::hear).method("halt", &Listener::halt);
        addAssetText("test.bv", kAssets);
        puppet = clone(findTemplate("puppet"));
        clips = puppet->get<Animation>();
    }

    const std::string& heard() const { return puppet->get<Listener>()->heard; }
    Vec3 arm() const { return puppet->find("arm")->localPosition(); }

    Object* puppet;
    Animation* clips;
};

TEST_F(Clips, EventsFireOnceOnTheirStepAndTheLastPoseIsHeld) {
    clips->play("testswing");
    runFrames(2);
    EXPECT_EQ(heard(), "ab");
    // The arm moves 4 along x over 4 steps, so it has gone 2 after two frames, on top of its
    // resting place at 0,1,0.
    EXPECT_EQ(arm(), (Vec3{2, 1, 0}));

    clips->play("testswing");
    runFrames(6);
    EXPECT_EQ(heard(), "abc") << "playing the playing clip must not restart it";
    EXPECT_EQ(arm(), (Vec3{4, 1, 0}));
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(Clips, TellsWhichMethodsAClipCalls) {
    EXPECT_TRUE(clips->calls("testhalt", "halt"));
    EXPECT_TRUE(clips->calls("testloop", "hear")) << "a clip made from another calls what that one calls";
    EXPECT_FALSE(clips->calls("testswing", "halt"));
    EXPECT_FALSE(clips->calls("testnone", "hear"));
}

TEST_F(Clips, ALoopFiresEveryCycleAndSwitchesNodesBack) {
    clips->play("testloop");
    runFrames(3);
    EXPECT_TRUE(puppet->find("fist")->activeSelf());
    runFrames(6);
    // Nine frames cover two cycles of 4 and one step more: abc, abc, and the a that opens the
    // third. The fist, switched on at step 2, is off again by then.
    EXPECT_EQ(heard(), "abcabca");
    EXPECT_FALSE(puppet->find("fist")->activeSelf());
}

TEST_F(Clips, HoldingAndSeekingPoseWithoutFiring) {
    clips->play("testswing");
    clips->setSpeed("testswing", 0);
    runFrames(3);
    // Three quarters of 4 is step 3, so the arm is at x 3. The events at 0 and 2 were held or
    // skipped and stay silent; c fires once the clip runs on to step 4.
    clips->setNormalizedTime("testswing", 0.75f);
    EXPECT_EQ(arm(), (Vec3{3, 1, 0}));
    clips->setSpeed("testswing", 1);
    runFrames(3);
    EXPECT_EQ(heard(), "c");
}

TEST_F(Clips, AStoppingEventCancelsTheRestAndANewClipRestoresWhatItDoesNotKey) {
    clips->play("testswing");
    // Puts the arm at x 4 and the fist on. testhalt keys neither, so both must return to their
    // resting state.
    clips->setNormalizedTime("testswing", 1);
    clips->play("testhalt");
    runFrames(3);
    EXPECT_EQ(heard(), "a");
    EXPECT_EQ(arm(), (Vec3{0, 1, 0}));
    EXPECT_FALSE(puppet->find("fist")->activeSelf());
}

}  // namespace
