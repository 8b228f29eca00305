#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "platform/assets.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/stage_run.h"
#include "tools/common/training_room.h"

namespace {

constexpr int kMaps = 30;
/// A boss and two others, who need nothing of their map but points to stand on.
constexpr int kGuestStage = 19;
constexpr int kSampleFrames = 1500;

std::optional<int> stageOn(int mapID) {
    for (int stageID = 1; stageID <= GameUI::MAX_STAGE_ID; ++stageID)
        if (Mission(stageID).mapID == mapID) return stageID;
    return std::nullopt;
}

/// The zones, and as much around them as a jump, a pit or an entrance needs.
bool isInWorld(Vec3 point) {
    bool isInside = false;
    engine::forEachLive<CameraBound>([&](const CameraBound& zone) {
        const Vec3 beyond = abs(point - zone.b.center) - zone.b.extents;
        isInside |= beyond.x < 12 && beyond.y < 10 && beyond.z < 6;
    });
    return isInside;
}

class EveryMap : public testing::TestWithParam<int> {};

// The stages are played to their ends elsewhere; a map that has none is lent one, and must see it through.
TEST_P(EveryMap, HoldsItsFightersAndCanBeFoughtOn) {
    const int mapID = GetParam();
    launchGame();
    const std::optional<int> ownStage = stageOn(mapID);
    StageRun run({.stageID = ownStage.value_or(kGuestStage)});
    runFrames(2);
    GameUI::mapID = GameUI::currentMission->mapID = mapID;
    const bool isTraining = mapID == GameUI::kTrainingMap;
    if (isTraining) {
        ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 300));
        placeInRoom("charpaul", {4, 0, 0});
    }

    const bool playsToTheEnd = !ownStage && !isTraining;
    bool hasStood = false, hasHurt = false;
    auto outcome = StageRun::Outcome::Playing;
    for (int frame = 0; outcome == StageRun::Outcome::Playing && (playsToTheEnd || frame < kSampleFrames); ++frame) {
        runFrames();
        outcome = run.advance();
        const Player* me = run.bots().front().fighter();
        hasStood |= me && me->state == GameObj::S_STAND && me->isGrounded();
        for (const GameObj& obj : MapManager::objectMap) {
            if (!obj.isChar || obj.isIdle || obj.hp <= 0) continue;
            ASSERT_TRUE(isInWorld(obj.pos)) << obj.name() << " has left\n" << describeStage();
            hasHurt |= isOpponent(obj, 1) && obj.hp < obj.maxHP;
        }
    }
    EXPECT_TRUE(hasStood && hasHurt) << describeStage();
    EXPECT_TRUE(!playsToTheEnd || outcome == StageRun::Outcome::Clear) << describeStage();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, testing::Range(1, kMaps + 1));

}  // namespace
