#include "tests/stages/fixture.h"

namespace {

/// Walks the fighter on as a held stick would, no faster than the camera; false when it is held back.
bool walkOn(Player& fighter, float x, int steps) {
    return stepsUntil(
               [&] {
                   fighter.moveTo(fighter.pos + kRight * std::min(x - fighter.pos.x, 0.1f));
                   return fighter.pos.x >= x - 0.01f;
               },
               steps) >= 0;
}

// The office floor of the campaign map ends at its left in a drop to the cliff below. A partner with nobody to fight
// who came to stand at that edge, looking down, used to stay there for good, and as the camera keeps the whole gang
// in view, the player could not walk further than the width of the screen from it.
TEST(Partners, TurnAwayFromADropAndKeepUpWithThePlayer) {
    openStage(5);
    CameraBound::checkPointID = 5;
    MapManager::spawnMap();
    Player& me = joinPlayer({180, 11.5f, 17});
    std::vector<Player*> partners;
    for (const float z : {14.5f, 17.5f, 20.4f}) partners.push_back(&joinPartner("charpaul", {174.4f, 11.5f, z}));
    runSteps(5);
    ASSERT_EQ(CameraBound::currentBoundID, 5);
    // The zone's own enemies are beaten; those further on sleep until the player comes near.
    for (Player* foe : opponents())
        if (foe->teamID != 1 && foe->camBound == CameraBound::current) MapManager::removeObject(foe);
    for (Player* partner : partners) {
        ASSERT_EQ(partner->state, partner->defaultState);
        partner->moveTo({174.4f, 11.5f, partner->pos.z});
        partner->dirX = -1;
        partner->setYaw(-kPi / 2);
    }

    // As fast as the camera scrolls: nobody holds the player even for a moment.
    EXPECT_TRUE(walkOn(me, 200, 210)) << "held at " << me.pos.x;
    EXPECT_GE(CameraBound::currentBoundID, 5.2f);
    for (const Player* partner : partners) {
        EXPECT_GT(partner->pos.x, 186) << partner->objectID;
        EXPECT_GT(partner->pos.y, 11) << partner->objectID << " keeps to the office floor";
    }
}

// Whatever keeps a partner back, here a wall, the player is held at the edge of the screen only for a moment.
TEST(Partners, AreBroughtAlongWhenTheyHoldThePlayerBack) {
    openStage();
    loadMap("zone 1 -20 80; barrier at=4,0,0");
    Player& me = joinPlayer({10, 0, 0});
    Player& partner = joinPartner("charpaul", {0, 0, 0});
    runSteps(5);
    ASSERT_EQ(partner.state, partner.defaultState);

    EXPECT_FALSE(walkOn(me, 40, 100));
    EXPECT_NEAR(me.pos.x - partner.pos.x, 13, 0.3f) << "the camera keeps both in view";
    EXPECT_TRUE(walkOn(me, 40, 500)) << "held at " << me.pos.x;
    EXPECT_LT(std::fabs(me.pos.x - partner.pos.x), 8);
}

// The first street opens with its players inside the gym, behind the fence that keeps the fight on the street, and
// the walk-in carries them out through it. A partner is awake by then and walks on its own, which used to carry it
// deeper in every time: it spent the stage behind the fence, where the foes who chose it stood at the fence for
// good, ignoring the player.
TEST(Partners, AreWalkedOutOntoTheStreetByTheOpeningScene) {
    openStage(1);
    MapManager::spawnMap();
    Player& me = joinPlayer({-154, 0, 2});
    std::vector<Player*> partners;
    for (const char* name : {"charpolice", "charpaul", "charricky"})
        partners.push_back(&joinPartner(name, {-156, 0, 2}));
    const auto isHeld = [] { return Common::frameCount <= GameUI::freezePlayerFrame; };
    runSteps(5);
    ASSERT_TRUE(isHeld());
    ASSERT_GT(stepsUntil([&] { return !isHeld(); }, 600), 0);
    // Where the street's side of the fence stands.
    constexpr float kFence = 3.2f;
    ASSERT_LT(me.pos.z, kFence);
    for (const Player* fighter : partners) {
        EXPECT_LT(fighter->pos.z, kFence) << fighter->objectID << " is left behind the fence";
        EXPECT_NEAR(fighter->pos.x, me.pos.x, 4) << fighter->objectID;
    }
}

}  // namespace
