#include "platform/assets.h"
#include "platform/graphics.h"
#include "tests/ai/duel_fixture.h"
#include "world/mount.h"
#include "world/teams.h"

namespace {

class Scripted : public Duel {
protected:
    /// How many steps the fighter spends in the state.
    static int stepsIn(Player& fighter, int state) {
        fighter.setState(state);
        const int start = Common::frameCount;
        sparring::runUntil([&] { return fighter.state != state; }, 1000);
        return Common::frameCount - start;
    }

    GameObj& linkProp(Vec3 position) {
        GameObj& prop = engine::createObject("prop").add<GameObj>();
        prop.object().setPosition(position);
        enemy->objLink = {&prop.object()};
        sparring::run();
        return prop;
    }

    static bool isVisible(const Player& fighter) {
        return fighter.object().find("body")->getInChildren<MeshRenderer>()->enabled();
    }
};

TEST_F(Scripted, ASleeperHidesUntilAPlayerComesNearUnlessAWaveHoldsIt) {
    GameUI::hasIdleWait = true;
    GameUI::stateFrame = 100;
    enemy->setState(S::AIIDLE);
    sparring::run(100);
    EXPECT_TRUE(enemy->isIdle && !isVisible(*enemy) && enemy->invFrame > Common::frameCount);

    enemy->endFrame = Common::frameCount + 9999999;
    player->moveTo(enemy->pos - kRight * 4);
    sparring::run(100);
    EXPECT_EQ(enemy->state, S::AIIDLE);

    enemy->endFrame = 0;
    sparring::run();
    EXPECT_EQ(enemy->state, enemy->defaultState);
    EXPECT_TRUE(!enemy->isIdle && isVisible(*enemy));
}

TEST_F(Scripted, TheEagleWaitsUnseenAndRidesItsCarrierDown) {
    GameObj& carrier = linkProp({30, 12, 4});
    enemy->defaultState = S::AI_EAGLE;
    enemy->setState(S::AI_EAGLEWAIT);
    sparring::run(10);
    EXPECT_FALSE(isVisible(*enemy) || carrier.object().activeSelf());

    enemy->setState(S::AI_EAGLEINTRO);
    sparring::run(490);
    EXPECT_TRUE(isVisible(*enemy) && carrier.object().activeSelf());
    EXPECT_NEAR(enemy->object().position().y, 12 - 9.475f, 0.01f);

    sparring::run(11);
    EXPECT_EQ(enemy->state, S::AI_EAGLE);
    EXPECT_EQ(enemy->pos, enemy->spawnPos);
    sparring::run();
    EXPECT_EQ(carrier.object().position().y, 2);
}

TEST_F(Scripted, SmithSwingsHisDoorByTheSameAngleWhenHeWakesIntoHisEntrance) {
    const GameObj& door = linkProp({});
    GameUI::stateFrame = 100;
    enemy->introState = S::AI_SMITHINTRO;
    enemy->setState(S::AIIDLE);
    sparring::run(100);
    EXPECT_EQ(enemy->state, S::AI_SMITHINTRO);
    EXPECT_NEAR(door.object().eulerAngles().y, 360 - 128, 0.01f);
    EXPECT_EQ(GameUI::bossList.size(), 1u);
}

TEST_F(Scripted, AnEntranceKeepsItsTimingWithoutItsLinkedObject) {
    using Links = std::vector<Ref<Object>>;
    for (const Links& links : {Links{}, Links{nullptr}, Links{&engine::createObject("bare")}}) {
        enemy->objLink = links;
        EXPECT_EQ(stepsIn(*enemy, S::AI_EAGLEINTRO), 501);
        EXPECT_EQ(stepsIn(*enemy, S::AI_SMITHINTRO), 201);
    }
}

TEST_F(Scripted, AReinforcementWalksInAndVaultsWhatBlocksIt) {
    sparring::addSolid({26, 0, -5}, {26.5f, 1.5f, 5});
    enemy->face(-kPi / 2);
    EXPECT_LT(stepsIn(*enemy, S::AI_RUMBLEINTRO), 100);
    EXPECT_EQ(enemy->state, S::AI_DOUBLEJUMPFORWARD);
    ASSERT_TRUE(sparring::runUntil([&] { return enemy->state == enemy->defaultState; }, 200));
    EXPECT_LT(enemy->pos.x, 26);
}

TEST_F(Scripted, ARiderRamsThePlayerAndComesBackForMore) {
    MapManager::removeObject(enemy);
    Mount& bike = *engine::clone(engine::findTemplate("bike"))->get<Mount>();
    Player& rider = sparring::placeAi(kFighter, {});
    rider.object().setParent(&bike.object());
    bike.object().setPosition({45, 0, 1});
    bike.setYaw(-kPi / 2);
    for (const float side : {-1.0f, 1.0f}) {
        const float before = player->hp;
        ASSERT_TRUE(sparring::runUntil([&] { return player->hp < before && bike.vel.x * side > 0; }, 1500)) << side;
    }
    EXPECT_EQ(rider.state, S::AI_BIKE);
}

TEST_F(Scripted, AnEnemyFetchesABombAndThrowsIt) {
    Object* bomb = engine::clone(engine::findTemplate("itembomb"), {27, 1, 1});
    ASSERT_TRUE(bomb);
    // As a spawner leaves it: unclaimed.
    bomb->get<GameObj>()->grabberID.reset();
    // Bombs are only seen near the camera, which follows the player.
    player->moveTo({23, 0, -3});
    adopt(*enemy, S::AIWALK);
    ASSERT_TRUE(sparring::runUntil([&] { return enemy->state == S::AI_CARRY; }, 900));
    sparring::run(2);
    EXPECT_GT(bomb->position().y, enemy->pos.y + 2);
    EXPECT_TRUE(sparring::runUntil([&] { return enemy->state == S::S_THROW; }, 1800));
}

// A partner that picked up a prop to throw at a foe who has since fallen must not keep it overhead for good.
TEST_F(Scripted, APartnerLetsGoOfAPropOnceNoFoeIsLeft) {
    Player& partner = sparring::placeAi(kFighter, {24, 0, 0}, kPlayersTeam);
    Object* bin = engine::clone(engine::findTemplate("pickupbin"), {25.5f, 0.05f, 0});
    ASSERT_TRUE(bin);
    // As a throw leaves it: nobody's.
    bin->get<GameObj>()->grabberID.reset();
    enemy->moveTo({40, 0, 0});
    sparring::run();
    adopt(partner, S::AIWALK);
    ASSERT_TRUE(sparring::runUntil([&] { return partner.state == S::AI_CARRY; }, 900));
    MapManager::removeObject(enemy);
    const auto isHeld = [&] { return bin->get<GameObj>()->grabberID.has_value(); };
    EXPECT_TRUE(sparring::runUntil([&] { return partner.state != S::AI_CARRY && !isHeld(); }, 600));
    // Nor does it stoop for the same prop again while nobody is there to throw it at.
    sparring::run(600);
    EXPECT_NE(partner.state, S::AI_CARRY);
}

}  // namespace

namespace {

// The continue screen freezes everyone where they stand. A grab is ended by its own clip, so one that was frozen
// half-way must go on once the fight does, or its boss would hold it for good.
TEST_F(Scripted, AGrabFrozenByTheContinueScreenGoesOnWithTheFight) {
    MapManager::removeObject(enemy);
    enemy = &sparring::placeAi("charhanger", {24, 0, 0});
    sparring::run();
    enemy->setState(S::AI_GRAB);
    sparring::run(5);
    GameUI::state = GameUI::ST_GAMEOVER;
    sparring::run(100);
    EXPECT_EQ(enemy->state, S::AI_GRAB);
    GameUI::state = GameUI::ST_GAME;
    EXPECT_TRUE(sparring::runUntil([&] { return enemy->state != S::AI_GRAB; }, 300));
}

}  // namespace
