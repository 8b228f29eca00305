/*
 * Checks the shared services of Common: the step clock, sound and music requests, the ground ray
 * and the rectangle helper. Sounds are judged by the engine's record of what was played, and time
 * advances just when a test runs frames.
 */
#include "core/common.h"

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"

namespace {

using Names = std::vector<std::string>;

// Adds the Common component and runs one frame, so that it has started before a test calls its
// static functions.
class CommonServices : public testing::Test {
protected:
    CommonServices() {
        openEngine();
        engine::createObject("Common").add<Common>();
        runFrames();
    }
};

struct ClockReader : Component {
    void onStep() override { seen = Common::frameCount; }
    int seen = 0;
};

// The reader was created first yet sees 1, so the clock steps ahead of it. Ten frames at scale 0
// add nothing and ten at 0.5 add five: 1 + 0 + 5 = 6.
TEST(StepClock, AdvancesBeforeAnyOtherComponentAndOnlyWithTheSteps) {
    openEngine();
    const auto& reader = engine::createObject("older").add<ClockReader>();
    engine::createObject("Common").add<Common>();
    runFrames();
    EXPECT_EQ(reader.seen, 1);
    engine::setTimeScale(0);
    runFrames(10);
    engine::setTimeScale(0.5f);
    runFrames(10);
    EXPECT_EQ(Common::frameCount, 6);
}

// The first click blocks the laugh, while the first death cue still sounds. After three frames a
// laugh is still dropped, and after a fourth it plays, so the forced click in between did not
// renew the block.
TEST_F(CommonServices, ThrottledCuesShareOneBudgetThatDeathsAndForcedCuesIgnore) {
    Common::PlaySound("click");
    Common::PlaySound("laugh");
    Common::PlayDieSound("charrickydeath");
    Common::PlayDieSound("laugh");
    runFrames(3);
    Common::PlaySound("laugh");
    Common::PlayForcedSound("click");
    runFrames();
    Common::PlaySound("laugh");
    EXPECT_EQ(engine::recentSounds(), (Names{"click", "charrickydeath", "click", "laugh"}));
}

TEST_F(CommonServices, RequestsThatCannotSoundLeaveNoTrace) {
    Common::PlaySound("");
    Common::PlayForcedSound("");
    GameSave::instance().hasSound = GameSave::instance().hasMusic = false;
    Common::PlaySound("click");
    Common::PlayForcedSound("click");
    Common::PlayMusic("bgmtheme");
    EXPECT_EQ(engine::recentSounds(), Names{});
    // A muted cue must not start the block either, or it would silence the next audible one.
    EXPECT_EQ(Common::blockSoundFrame, 0);
    EXPECT_EQ(Common::oldMusicURL, "");
}

TEST_F(CommonServices, MusicRestartsWhenAskedAgainAndLoadingDoesNotPlay) {
    Common::PlayMusic("bgmtheme");
    Common::PlayMusic("bgmtheme");
    EXPECT_TRUE(Common::music->isPlaying());
    Common::LoadMusic("bgmclear");
    EXPECT_FALSE(Common::music->isPlaying());
    EXPECT_EQ(engine::recentSounds(), (Names{"bgmtheme", "bgmtheme"}));
}

TEST_F(CommonServices, TheGroundRayPassesThroughFightersAndInvisibleWalls) {
    engine::addAssetText("ground.bv", R"(
template ground
  node floor: solid 10,1,10 at=0,-.5,0
  node fighter layer=8: solid 1,1,1 at=0,.5,0
  node wall layer=20: solid 1,1,1 at=0,1,0
)");
    engine::clone(engine::findTemplate("ground"));
    runFrames();
    // The floor's top is at 0, and the answer lies 0.1 below it. Hitting the fighter or the wall
    // would have given a height near 1 or 1.5.
    EXPECT_NEAR(Common::getGroundHeight({0, 2, 0}), -0.1f, 0.001f);
    EXPECT_EQ(Common::getGroundHeight({20, 2, 0}), Common::kNoGround);
}

TEST_F(CommonServices, SetRectInsetsAStretchedRectangle) {
    Object& canvas = engine::createObject("canvas");
    canvas.add<engine::Canvas>();
    auto& rect = engine::createObject("panel", &canvas).add<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    Common::SetRect(rect, 10, 20, 30, 40);
    // The insets 10 and 30 come off a width of 1280, and 20 and 40 off a height of 720.
    EXPECT_EQ(engine::screenRect(rect.object()), (Rect{10, 20, 1240, 660}));
}

}  // namespace
