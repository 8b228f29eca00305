#include <limits>

#include "platform/physics.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/props/areas.h"
#include "stages/spawners/shared_spawners.h"
#include "tests/online/online_game.h"
#include "tools/common/game_run.h"
#include "world/player.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

using engine::RemoteCall;

/// Ann is the master and p1, the game is p2, Cy is p3. "thug" is an enemy.
class Messages : public OnlineGame {
protected:
    enum ActionArgument {
        kSender,
        kObject,
        kState,
        kPos,
        kEuler,
        kVel,
        kDirX,
        kDirZ,
        kHP,
        kCursor,
        kTarget,
        kSpawn,
        kLevel
    };

    void SetUp() override {
        OnlineGame::SetUp();
        joinRoomOf(ann);
        ASSERT_TRUE(cy.join("den"));
        callGame(ann, gameStatus("p1_Ann_9,thug_Thug_8"));
        runFrames(2);
        annsFighter = MapManager::objectMap.find("p1");
        thug = MapManager::objectMap.find("thug");
        ASSERT_TRUE(annsFighter && thug);
        thug->teamID = 20;
        thug->isOtherPlayer = false;
        annsFighter->hp = thug->hp = 5;
    }

    static RemoteCall action(const std::string& objectID, float hp) {
        return {"receiveAction",
                {"p1", objectID, +GameObj::S_JUMP, kPlace, Vec3{0, 90, 0}, kSpeed, -1.0f, 1.0f, hp, 1500, "p2", 3, 2}};
    }

    static RemoteCall with(RemoteCall call, int index, engine::CallArgument value) {
        call.arguments.at(index) = std::move(value);
        return call;
    }

    static constexpr Vec3 kPlace{4, 1, 2}, kSpeed{0.1f, 0.2f, 0};
    NetPeer ann{port, "Ann"}, cy{port, "Cy"};
    Ref<GameObj> annsFighter, thug;
};

TEST_F(Messages, AnActionSetsPoseStateAndCountersButOnlyEverLowersAnEnemysHealth) {
    callGame(ann, action("p1", 9));
    EXPECT_EQ(annsFighter->object().position(), kPlace);
    EXPECT_EQ(annsFighter->state, GameObj::S_JUMP);
    EXPECT_EQ(annsFighter->vel, kSpeed);
    EXPECT_EQ(annsFighter->rndID, 1500);
    EXPECT_EQ(annsFighter->hp, 9);
    EXPECT_NEAR(annsFighter->hurtPos.x, kPlace.x + 1, 1e-4);

    // Of the teams of an enemy, a rumble's entrant and a free-for-all's rival.
    for (const int team : {20, 13, 6}) {
        thug->teamID = team;
        thug->targetID = "p1";
        thug->targetObj = annsFighter;
        callGame(ann, action("thug", 9));
        EXPECT_EQ(thug->hp, 5) << team;
        EXPECT_EQ(thug->targetObj.get(), Player::player.get()) << team;
    }
    // A partner takes the health it is told, as a player's fighter does.
    thug->teamID = 1;
    callGame(ann, action("thug", 9));
    EXPECT_EQ(thug->hp, 9);
    thug->teamID = 20;
    callGame(ann, with(action("thug", 2), kTarget, std::monostate{}));
    EXPECT_EQ(thug->hp, 2);
    EXPECT_EQ(thug->targetID, "p2");

    // A grab's lock keeps out another peer's state, but neither the health that its blow took nor a new target, which
    // nobody would tell again.
    thug->lockStateFrame = Common::frameCount + 100;
    thug->targetID = "p1";
    thug->targetObj = annsFighter;
    const int lockedState = thug->state;
    callGame(cy, with(with(action("thug", 1), kSender, "p3"), kTarget, "p3"));
    EXPECT_EQ(thug->ownerID, "p3");
    EXPECT_EQ(thug->hp, 1);
    EXPECT_EQ(thug->targetID, "p1");
    callGame(ann, with(action("thug", 1), kTarget, "p3"));
    EXPECT_EQ(thug->targetID, "p3");
    EXPECT_EQ(thug->state, lockedState);
}

// Every peer sees a blow land, and one device judges it: that of the player who gives or takes it, else the master's.
// It tells the others of the health that the blow took, even when the victim's state stays as it was.
TEST_F(Messages, ABlowIsJudgedOnOneDeviceWhichTellsWhatItTook) {
    Player& me = *Player::player;
    GameObj& rock = engine::createObject("rock").add<GameObj>();
    thug->hurtState = thug->fallState = 0;
    thug->isBlockReady = true;
    thug->aiBlockPercent = 100;
    const int stateBefore = thug->state;
    for (GameObj* attacker : {static_cast<GameObj*>(annsFighter.get()), &rock}) {
        attacker->damage = 2;
        thug->onHurt(attacker);
        EXPECT_EQ(thug->hp, 5) << attacker->name();
        EXPECT_EQ(thug->state, stateBefore) << attacker->name();
    }

    // This device's own blows: one that neither staggers nor fells the thug, then one that it guards.
    thug->isBlockReady = false;
    me.damage = 2;
    thug->onHurt(&me);
    const float wounded = thug->hp;
    ASSERT_LT(wounded, 5);
    thug->isBlockReady = true;
    thug->onHurt(&me);
    ASSERT_LT(thug->hp, wounded);
    // Calls arrive in order, so once the guard is told this is all that was said of the thug.
    using Told = std::pair<engine::CallArgument, engine::CallArgument>;
    const auto toldActions = [&] {
        std::vector<Told> told;
        for (const RemoteCall& call : ann.callsNamed("receiveAction"))
            if (call.arguments[kObject] == engine::CallArgument("thug"))
                told.emplace_back(call.arguments[kState], call.arguments[kHP]);
        return told;
    };
    ASSERT_TRUE(waitUntil([&] { return !toldActions().empty(); }, engine::pumpNetwork));
    const auto toldWounds = ann.callsNamed("receiveWound");
    ASSERT_EQ(toldWounds.size(), 1u);
    EXPECT_EQ(toldWounds[0].arguments, (std::vector<engine::CallArgument>{"p2", "thug", wounded, thug->rndID}));
    EXPECT_EQ(toldActions(), (std::vector<Told>{{+GameObj::S_BLOCK, thug->hp}}));

    // What another device judged only ever lowers an enemy's health.
    callGame(ann, {"receiveWound", {"p1", "thug", 9.0f, 77}});
    EXPECT_LT(thug->hp, 5);
    EXPECT_EQ(thug->rndID, 77);
    callGame(ann, {"receiveWound", {"p1", "thug", 1.0f, 78}});
    EXPECT_EQ(thug->hp, 1);
    // One that leaves nothing fells the thug, which would stand at no health until the next blow.
    callGame(ann, {"receiveWound", {"p1", "thug", 0.0f, 79}});
    EXPECT_EQ(thug->state, thug->dieState);
}

// Each peer sees the players where it sees them, and its own nearest, so only the peer whose player an enemy is after
// picks its next target, and the others hear of it at once.
TEST_F(Messages, OnlyThePeerWhosePlayerAnEnemyIsAfterPicksItsNextTargetAndTellsTheOthers) {
    Player& me = *Player::player;
    Player& enemy = *thug->as<Player>();
    enemy.isAI = true;
    enemy.isHuman = false;
    enemy.thinkInterval = 0;
    enemy.defaultState = GameObj::AIWALK;
    const auto retargetBeside = [&](const std::string& target, GameObj& nearest, GameObj& farthest) {
        enemy.targetID = target;
        enemy.targetObj = MapManager::objectMap.find(target);
        nearest.moveTo(enemy.pos + Vec3{1, 0, 0});
        farthest.moveTo(enemy.pos + Vec3{20, 0, 0});
        enemy.setState(GameObj::AIWALK);
        runFrames(2);
    };
    const auto toldTargets = [&] {
        std::vector<engine::CallArgument> told;
        for (const RemoteCall& call : ann.callsNamed("receiveAction"))
            if (call.arguments[kObject] == engine::CallArgument("thug")) told.push_back(call.arguments[kTarget]);
        return told;
    };

    retargetBeside("p1", me, *annsFighter);
    EXPECT_EQ(enemy.targetID, "p1") << "Ann's to pick";
    retargetBeside("p2", *annsFighter, me);
    EXPECT_EQ(enemy.targetID, "p1");
    ASSERT_TRUE(waitUntil([&] { return !toldTargets().empty(); }, engine::pumpNetwork));
    EXPECT_TRUE(
        std::ranges::all_of(toldTargets(), [](const auto& told) { return told == engine::CallArgument("p1"); }));
}

// A pet dog is after foes, so the master picks whom it chases and tells the others, as for any fighter after foes.
TEST_F(Messages, APetDogChasesTheFoeThatTheMasterPicks) {
    std::vector<GameObj*> foes;
    for (GameObj& obj : MapManager::objectMap)
        if (&obj != thug && obj.isChar && obj.teamID >= 20 && obj.hp > 0 && foes.size() < 2) foes.push_back(&obj);
    ASSERT_EQ(foes.size(), 2u);
    Player& dog = *thug->as<Player>();
    dog.teamID = kPlayersTeam;
    dog.isAI = true;
    dog.isHuman = false;
    dog.isChar = false;
    dog.defaultState = GameObj::ST_DOG;
    callGame(ann, with(with(action("thug", 5), kState, +GameObj::ST_DOG), kTarget, foes[1]->objectID));
    ASSERT_EQ(dog.targetObj.get(), foes[1]);
    for (GameObj* foe : foes) {
        foe->isIdle = false;
        foe->wave = nullptr;
    }
    // The other foe is the nearest here.
    for (int step = 0; step < 90; ++step) {
        foes[0]->moveTo(dog.pos + Vec3{1, 0, 0});
        foes[1]->moveTo(dog.pos + Vec3{5, 0, 0});
        runFrames(1);
    }
    EXPECT_EQ(dog.targetID, foes[1]->objectID);
}

// The peer whose player a fighter is after decides its next target, and the master decides for one after anything else.
TEST_F(Messages, AFightersNextTargetIsTakenOnlyFromThePeerThatDecidesIt) {
    GameObj& rock = engine::createObject("rock").add<GameObj>();
    MapManager::addObjectID("rock", &rock);
    struct Case {
        std::string targetHere;
        NetPeer& sender;
        std::string expected;
    };
    // Each peer says "p3", as Cy would if it were the nearest.
    const Case cases[] = {
        {"p1", ann, "p3"},     // Ann's player is the target.
        {"p2", ann, "p2"},     // The game's own player is: Ann's word is old, or forged.
        {"p1", cy, "p1"},      // Cy may not pick for a fighter after Ann's player.
        {"rock", cy, "rock"},  // Nor for one after nobody's player,
        {"rock", ann, "p3"},   // which the master picks for.
        {"", cy, "p3"},        // A fighter after nothing here takes whom it is told.
        {"p4", cy, "p3"},
    };
    for (const Case& test : cases) {
        thug->targetID = test.targetHere;
        thug->targetObj = MapManager::objectMap.find(test.targetHere);
        const std::string senderID = &test.sender == &ann ? "p1" : "p3";
        callGame(test.sender, with(with(action("thug", 5), kSender, senderID), kTarget, "p3"));
        EXPECT_EQ(thug->targetID, test.expected) << test.targetHere << " told by " << senderID;
    }
}

// The master's own restart comes first to it, and a peer may have spoken before the restart reached it: what a peer
// says of the stage counts only once it has announced its fighter in the new attempt.
TEST_F(Messages, AfterARestartAPeersWordCountsOnceItHasBegunAgain) {
    callGame(ann, {"receiveRestartMap", {"p1", Vec3{}}});
    ASSERT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_GAME; }));
    GameObj* enemy = nullptr;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.teamID >= 20 && obj.hp > 1) enemy = &obj;
    ASSERT_TRUE(enemy);
    const float health = enemy->hp;
    const RemoteCall said = with(with(action(enemy->objectID, 1), kSender, "p3"), kState, enemy->dieState);
    callGame(cy, said);
    EXPECT_EQ(enemy->hp, health);
    EXPECT_NE(enemy->state, enemy->dieState);
    callGame(cy, {"receiveWound", {"p3", enemy->objectID, 1.0f, 1}});
    EXPECT_EQ(enemy->hp, health);

    callGame(cy, {"receiveSpawnPlayer", {"p3", "Cy", 0}});
    callGame(cy, said);
    EXPECT_EQ(enemy->state, enemy->dieState);
}

TEST_F(Messages, ADeathPassesALockAndNothingSaidEarlierUndoesIt) {
    thug->lockStateFrame = Common::frameCount + 100;
    callGame(ann, with(action("thug", 0), kState, thug->dieState));
    callGame(ann, action("thug", 5));
    callGame(ann, {"receiveGrab",
                   {"p1", "p1", "thug", "", kPlace, Vec3{}, 1.0f, 1.0f, 5.0f, +GameObj::S_GRAB, +GameObj::S_GRABBED}});
    EXPECT_EQ(thug->state, thug->dieState);
    EXPECT_EQ(thug->hp, 0);
}

// A throw or a pit takes health on one device, which tells the others whether it kills or not: that of the player who
// throws or falls, or else the master's. The others would take it again when their throw ends or their fall comes.
TEST_F(Messages, TheHarmOfAThrowOrAPitIsTakenOnOneDeviceAndTold) {
    Player& me = *Player::player;
    const auto isTold = [&](const char* call, const std::string& id, int argument, engine::CallArgument value) {
        return waitUntil(
            [&] {
                return std::ranges::any_of(ann.callsNamed(call), [&](const RemoteCall& told) {
                    return told.arguments[1] == engine::CallArgument(id) && told.arguments[argument] == value;
                });
            },
            engine::pumpNetwork);
    };
    constexpr int kWoundHP = 2;
    thug->hp = 50;
    me.damage = 10;
    me.grabbedID = "thug";
    me.releaseVictim();
    EXPECT_EQ(thug->hp, 40);
    EXPECT_TRUE(isTold("receiveWound", "thug", kWoundHP, 40.0f));

    // Ann's throw, and a fall of nobody's fighter, are for her device to judge.
    annsFighter->as<Player>()->damage = 10;
    annsFighter->grabbedID = "thug";
    annsFighter->as<Player>()->releaseVictim();
    const auto fall = [](GameObj& fighter) {
        engine::createObject("pit").add<AreaFall>().onTriggerEnter(fighter.object().getOrAdd<BoxCollider>());
    };
    fall(*thug);
    EXPECT_EQ(thug->hp, 40);
    EXPECT_EQ(thug->state, GameObj::S_SPLAT);

    me.hp = 50;
    fall(me);
    EXPECT_EQ(me.hp, 30);
    EXPECT_TRUE(isTold("receiveWound", "p2", kWoundHP, 30.0f));

    me.damage = 40;
    me.grabbedID = "thug";
    me.releaseVictim();
    EXPECT_TRUE(isTold("receiveAction", "thug", kState, thug->dieState));
}

TEST_F(Messages, AnActionWakesASleeperAndBringsBackAPlayerWhoWasMissedAtItsOwnLevel) {
    thug->isIdle = true;
    callGame(ann, action("thug", 5));
    EXPECT_FALSE(thug->isIdle);

    const float fullHealth = annsFighter->maxHP - static_cast<float>(annsFighter->level) + 40;
    MapManager::removeObject("p1");
    callGame(ann, action("p1", 0));
    EXPECT_FALSE(MapManager::objectMap.find("p1"));
    callGame(ann, action("p1", 9));
    const GameObj* returned = MapManager::objectMap.find("p1");
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->skinID, 9);
    runFrames(2);
    callGame(ann, with(action("p1", 9), kLevel, 40));
    EXPECT_EQ(returned->maxHP, fullHealth);
}

// The game status tells a newcomer who fights, but not how hurt they are, nor how hurt the foes are, and a fighter
// who stands still sends nothing. This device is not the master, which may be gone before it tells.
TEST_F(Messages, ANewcomerHearsAtOnceOfTheHealthOfThisDevicesFighterAndOfEveryHurtFoe) {
    Player& me = *Player::player;
    me.hp = 37;
    std::vector<GameObj*> foes;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.teamID >= 20 && obj.hp > 1 && &obj != thug.get()) foes.push_back(&obj);
    ASSERT_GE(foes.size(), 3u);
    foes[0]->hp = 0;
    foes[1]->hp = foes[1]->maxHP - 1;
    const std::string hurtFoe = foes[1]->objectID;
    using Told = std::vector<std::pair<std::string, engine::CallArgument>>;
    const auto told = [&] {
        Told told;
        for (const RemoteCall& call : cy.callsNamed("receiveWound"))
            told.emplace_back(std::get<std::string>(call.arguments.at(1)), call.arguments.at(2));
        std::ranges::sort(told, {}, &Told::value_type::first);
        return told;
    };
    callGame(cy, {"receiveSpawnPlayer", {"p3", "Cy", 9}});
    // Calls arrive in order, and all of these go out at once.
    ASSERT_TRUE(waitUntil([&] { return told().size() >= 3; }, engine::pumpNetwork));
    Told expected{{"p2", 37.0f}, {"thug", 5.0f}, {hurtFoe, foes[1]->hp}};
    std::ranges::sort(expected, {}, &Told::value_type::first);
    EXPECT_EQ(told(), expected);

    // A peer that was there already is no newcomer when it speaks again.
    callGame(cy, {"receiveSpawnPlayer", {"p3", "Cy", 9}});
    EXPECT_EQ(told().size(), 3u);
}

TEST_F(Messages, WhatTheGameSendsItWouldAcceptAndNothingLeavesWhileAStageEnds) {
    Common::blockSendFrame = Common::frameCount;
    Common::sendAction(thug, GameObj::S_FALL);
    Common::blockSendFrame = Common::frameCount - 1;
    Common::sendAction(thug, GameObj::S_JUMP);
    EXPECT_EQ(thug->ownerID, "p2");
    EXPECT_NE(thug->state, GameObj::S_JUMP) << "the sender's own copy only takes ownership";
    annsFighter->grabAnim = "hold";
    Common::sendGrab(annsFighter, "thug");
    ASSERT_TRUE(waitUntil([&] { return !ann.callsNamed("receiveGrab").empty(); }, engine::pumpNetwork));

    // Ann says the same things back under her own id.
    for (const RemoteCall& call : ann.callsNamed("receiveAction")) {
        if (std::get<std::string>(call.arguments[kObject]) != "thug") continue;
        callGame(ann, with(call, kSender, "p1"));
        EXPECT_EQ(thug->state, GameObj::S_JUMP);
    }
    EXPECT_EQ(thug->ownerID, "p1");
    callGame(ann, with(ann.callsNamed("receiveGrab")[0], kSender, "p1"));
    EXPECT_EQ(annsFighter->grabbedID, "thug");
    EXPECT_EQ(thug->grabberID, "p1");
}

// A peer tells of a zone only as a walk between two parts of the campaign map ends there, and a device that is still on
// its way is fetched into it. No other zone fetches anybody: not one behind this device's own, nor one beyond the next
// walk, nor any on a map without walks.
TEST_F(Messages, TheZoneAtTheEndOfTheNextWalkFetchesTheLocalFighterUnlessItIsStrictlyInside) {
    const auto zoneCall = [](Bounds of, Vec3 spawnPos) {
        return RemoteCall{"receiveZone", {of.min(), of.max(), spawnPos}};
    };
    const auto isFetchedBy = [&](const std::string& name) {
        const Bounds box = CameraBound::camBoundMap.at(name)->b;
        Player::player->moveTo({box.max().x + 5, box.center.y, box.center.z});
        MapManager::teleportPos = {};
        callGame(cy, zoneCall(box, box.center));
        return MapManager::teleportPos == box.center;
    };
    for (const auto& [name, zone] : CameraBound::camBoundMap) EXPECT_FALSE(isFetchedBy(name)) << name;

    Common::hasGameStatus = false;
    callGame(ann, {"receiveGameStatus", {1, 1, "p1_Ann_9", "", Vec3{-154, 1, 0}, Vec3{}, 0.0f}});
    runFrames(2);
    ASSERT_EQ(GameUI::mapID, GameUI::kCampaignMap);
    for (const char* name : {"zone1", "zone1.4", "zone3", "zone4"}) EXPECT_FALSE(isFetchedBy(name)) << name;
    EXPECT_TRUE(isFetchedBy("zone2"));

    const Bounds box = CameraBound::camBoundMap.at("zone2")->b;
    const Vec3 spawn = box.center, corner = box.min();
    Player::player->moveTo(box.center);
    MapManager::teleportPos = {};
    callGame(cy, zoneCall(box, spawn));
    EXPECT_EQ(MapManager::defaultSpawnPos, spawn);
    EXPECT_EQ(MapManager::teleportPos, Vec3{});
    Player::player->moveTo({box.center.x, box.center.y, corner.z});
    callGame(cy, zoneCall(box, spawn));
    EXPECT_EQ(MapManager::teleportPos, spawn);

    // Boxes that are no zone of this stage, and spawn points far from the zone, fetch nobody.
    MapManager::teleportPos = {};
    const Vec3 wide = box.extents + Vec3{50, 50, 50};
    callGame(cy, zoneCall(Bounds{box.center, wide}, spawn));
    callGame(cy, zoneCall(box, corner - Vec3{0, 0, 200}));
    EXPECT_EQ(MapManager::teleportPos, Vec3{});
    EXPECT_EQ(MapManager::defaultSpawnPos, spawn);
}

TEST_F(Messages, NobodySpeaksForAnotherPlayersFighterOrRemovesIt) {
    Player& me = *Player::player;
    const Vec3 myPlace = me.object().position();
    const float myHealth = me.hp, annsHealth = annsFighter->hp;
    const Vec3 annsPlace = annsFighter->object().position();
    const RemoteCall forgeries[] = {
        with(action("p1", 1), kSender, "p3"),
        with(action("p2", 1), kSender, "p3"),
        {"receiveGrab", {"p3", "thug", "p2", "hold", kPlace, Vec3{}, 1.0f, 1.0f, 1.0f, 1, 1}},
        {"receiveGrab", {"p3", "p1", "thug", "hold", kPlace, Vec3{}, 1.0f, 1.0f, 1.0f, 1, 1}},
        {"receiveRemove", {"p1"}},
        {"receiveRemove", {"p2"}},
        {"receiveRemove", {"thug"}},
        {"receiveDead", {"p2"}},
        {"receiveTransition", {"p3", CameraBound::camBoundMap.begin()->first, "anything"}},
        {"receiveWound", {"p3", "p1", 1.0f, 1}},
        {"receiveWound", {"p3", "p2", 1.0f, 1}},
        {"receiveWound", {"p1", "thug", 1.0f, 1}},
    };
    for (const RemoteCall& call : forgeries) callGame(cy, call);
    EXPECT_EQ(thug->hp, 5);
    ASSERT_TRUE(MapManager::objectMap.find("p1") && MapManager::objectMap.find("p2") && thug);
    EXPECT_EQ(me.object().position(), myPlace);
    EXPECT_EQ(me.hp, myHealth);
    EXPECT_EQ(me.ownerID, "p2");
    EXPECT_EQ(annsFighter->object().position(), annsPlace);
    EXPECT_EQ(annsFighter->hp, annsHealth);
    EXPECT_NE(annsFighter->ownerID, "p3");
    EXPECT_FALSE(MapManager::deadMap.contains("p2"));
    EXPECT_EQ(CameraBound::currentTransition, "");

    // The enemy is anyone's to fight, and that passes.
    callGame(cy, with(with(action("thug", 1), kSender, "p3"), kTarget, "p3"));
    EXPECT_EQ(thug->hp, 1);
    EXPECT_EQ(thug->ownerID, "p3");
}

// A peer tells of the script that a zone opens with as its fighter enters it, and the walks of the campaign map take
// every fighter from one part of it to the next together. So the opening script of another part (which shows only that
// part, holds the camera there and in the office makes the foes strike harder) is forged, and so is any closing one,
// which each device plays at its own clear and which walks every fighter on past the fights.
TEST_F(Messages, APeerStartsOnlyTheOpeningScriptOfAZoneInThisPartOfTheMap) {
    Common::hasGameStatus = false;
    callGame(ann, {"receiveGameStatus", {1, 1, "p1_Ann_9", "", Vec3{-154, 1, 0}, Vec3{}, 0.0f}});
    runFrames(2);
    ASSERT_EQ(GameUI::mapID, GameUI::kCampaignMap);
    const float damageRatio = GameUI::aiDamageRatio;
    for (const auto& [zone, script] : {std::pair{"zone1.8", "station"}, {"zone2", "subway"}, {"zone5", "basestart"}}) {
        ASSERT_TRUE(CameraBound::camBoundMap.contains(zone));
        callGame(cy, {"receiveTransition", {"p3", zone, script}});
        EXPECT_EQ(CameraBound::currentTransition, "") << script;
    }
    // Zones are numbered in tenths: a part of the map may begin within the whole number of the walk before it.
    CameraBound::camBoundMap.at("zone2")->boundID = 1.9f;
    callGame(cy, {"receiveTransition", {"p3", "zone2", "subway"}});
    EXPECT_EQ(CameraBound::currentTransition, "");
    runFrames(2);
    EXPECT_EQ(GameUI::aiDamageRatio, damageRatio);
    callGame(cy, {"receiveTransition", {"p3", "zone1", "street"}});
    EXPECT_EQ(CameraBound::currentTransition, "street");
}

// The weapon in a fighter's hand is an object of its own, registered under an id that is no player's. It follows from
// its holder's state and nobody tells of it: a peer that takes it, or says it burst or flew, takes it from the hand.
TEST_F(Messages, NoPeerTakesTheWeaponFromAFightersHandOrSpeaksForIt) {
    const auto forgeries = [](const std::string& weapon) {
        return std::vector<RemoteCall>{
            {"receiveRemove", {weapon}},
            with(with(with(action(weapon, 1), kSender, "p3"), kState, +GameObj::S_DIE), kTarget, std::monostate{}),
            with(with(with(action(weapon, 1), kSender, "p3"), kState, +GameObj::S_FLY), kTarget, std::monostate{}),
            {"receiveWound", {"p3", weapon, 0.0f, 1}},
        };
    };
    for (Player* holder : {annsFighter->as<Player>(), Player::player.get()}) {
        holder->weaponHP = 10;
        holder->setWeapon2(kSword);
        const std::string weapon = holder->objectID + "_" + std::to_string(holder->spawnID);
        ASSERT_TRUE(MapManager::objectMap.find(weapon)) << weapon;
        for (const RemoteCall& call : forgeries(weapon)) {
            callGame(cy, call);
            runFrames(2);
            const GameObj* held = MapManager::objectMap.find(weapon);
            ASSERT_TRUE(held) << weapon << " after " << call.name;
            EXPECT_EQ(held->state, GameObj::ST_SWORD) << weapon << " after " << call.name;
        }
    }
}

TEST_F(Messages, WhatPeersMayAddToTheStagesListsIsBounded) {
    const std::string longKey(1000, 'k');
    cy.callAll({"receiveShowMap", {longKey}});
    for (int key = 0; key < 200; ++key) cy.callAll({"receiveShowMap", {"key" + std::to_string(key)}});
    // Calls arrive in order, so the keys have all been dealt with once this has.
    const int seat = TandorMenu::getSeatID("p3");
    cy.callAll({"receiveScore", {seat, 1234, 0}});
    ASSERT_TRUE(waitUntil([&] { return GameUI::playerDamage.at(seat) == 1234; }, engine::pumpNetwork));
    EXPECT_LE(GameUI::gameUI->visibleMap.size(), 16u);
    EXPECT_FALSE(GameUI::gameUI->visibleMap.contains(longKey));
    GameUI::gameUI->visibleMap.clear();

    // The dead are not a peer's to list: those of the game status are a newcomer's own to take.
    callGame(cy, {"receiveDead", {"thug"}});
    callGame(ann, {"receiveDead", {"ghost"}});
    EXPECT_FALSE(MapManager::deadMap.contains("thug") || MapManager::deadMap.contains("ghost"));
}

TEST_F(Messages, AFarFetchedLevelOrHealthIsHeldToWhatPlayGives) {
    const float baseHealth = annsFighter->maxHP - static_cast<float>(annsFighter->level);
    callGame(ann, with(with(action("p1", 100'070), kLevel, 100'000), kHP, 100'070.0f));
    EXPECT_EQ(annsFighter->level, GameSave::kMostCharacterLevel);
    EXPECT_EQ(annsFighter->maxHP, baseHealth + GameSave::kMostCharacterLevel);
    EXPECT_EQ(annsFighter->hp, annsFighter->maxHP);
    EXPECT_EQ(annsFighter->state, GameObj::S_JUMP);

    callGame(ann, with(with(action("p1", 30), kLevel, -5), kHP, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(annsFighter->level, 0);
    EXPECT_EQ(annsFighter->hp, annsFighter->maxHP);

    // Nobody is placed far outside the stage's zones, or flung faster than a few units a step.
    Bounds stage = CameraBound::camBoundMap.begin()->second->b;
    for (const auto& [name, zone] : CameraBound::camBoundMap) stage = stage.joined(zone->b);
    const Vec3 farAway{99'000, -99'000, 99'000};
    for (const char* id : {"p1", "thug"}) {
        callGame(ann, with(with(action(id, 5), kPos, farAway), kVel, farAway));
        GameObj& obj = *MapManager::objectMap.find(id);
        const Vec3 outside = engine::abs(obj.object().position() - stage.center) - stage.extents;
        EXPECT_LE(std::max({outside.x, outside.y, outside.z}), 10) << id;
        EXPECT_LE(std::max({std::fabs(obj.vel.x), std::fabs(obj.vel.y), std::fabs(obj.vel.z)}), 5) << id;
    }
}

TEST_F(Messages, ARumblesCountMovesOnByOneEntrantAtATime) {
    GameUI::isRumble = true;
    GameObj& spawner = engine::createObject("spawner").add<RumbleSpawner>();
    runFrames(1);
    ASSERT_EQ(spawner.spawnID, 1);
    for (const auto& [told, held] : {std::pair{50, 2}, {2, 2}, {40, 3}, {0, 1}}) {
        callGame(ann, with(action(spawner.objectID, 5), kSpawn, told));
        EXPECT_EQ(spawner.spawnID, held) << told;
    }
}

// The riders of a wave come on the master's word alone, one at a time: no peer skips them or brings them back.
TEST_F(Messages, AWavesCountMovesOnByOneRiderAtATimeOnTheMastersWord) {
    Object& place = engine::createObject("bikespawner");
    place.setPosition({30, 0, 7});
    GameObj& spawner = place.add<Spawner>();
    runFrames(1);
    ASSERT_EQ(spawner.objectID, "30_7");
    spawner.spawnID = 2;
    struct Case {
        NetPeer& sender;
        int told, held;
    };
    const Case cases[] = {{cy, 5, 2}, {cy, 3, 2}, {ann, 5, 3}, {ann, 3, 3}, {ann, 0, 3}, {ann, 4, 4}};
    for (const Case& test : cases) {
        const std::string senderID = &test.sender == &ann ? "p1" : "p3";
        callGame(test.sender, with(with(action(spawner.objectID, 5), kSender, senderID), kSpawn, test.told));
        EXPECT_EQ(spawner.spawnID, test.held) << senderID << " told " << test.told;
    }

    // Nor does another peer's word of a grab or a wound set it going, or set its dice.
    spawner.setState(GameObj::AI_BIKESPAWNER);
    const int riders = spawner.spawnID, cursor = spawner.rndID;
    for (int grab = 0; grab < 3; ++grab) {
        callGame(cy, {"receiveGrab",
                      {"p3", "thug", spawner.objectID, "", kPlace, Vec3{}, 1.0f, 1.0f, 5.0f, +GameObj::S_GRAB,
                       +GameObj::AI_DOBIKESPAWN}});
        callGame(cy, {"receiveWound", {"p3", spawner.objectID, 5.0f, cursor + 7}});
        runFrames(1);
    }
    EXPECT_EQ(spawner.spawnID, riders);
    EXPECT_EQ(spawner.rndID, cursor);
}

TEST_F(Messages, OnlyTheMasterEndsOrRestartsTheGameAndNobodySpeaksForAnother) {
    const RemoteCall forgeries[] = {
        {"receiveGameOver"},
        {"receiveRestartMap", {"p3", kPlace}},
        {"receiveRestartMap", {"p1", kPlace}},
        {"receiveSpawnPlayer", {"p4", "Ghost", 9}},
        {"receiveScore", {0, 77, 7}},
        {"receiveGrab", {"p1", "p1", "thug", "hold", kPlace, Vec3{}, 1.0f, 1.0f, 1.0f, 1, 1}},
        action("thug", 1),
    };
    for (const RemoteCall& call : forgeries) callGame(cy, call);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    EXPECT_FALSE(MapManager::objectMap.contains("p4"));
    EXPECT_NE(GameUI::playerDamage[0], 77);
    EXPECT_EQ(thug->hp, 5);

    callGame(cy, {"receiveScore", {2, 77, 7}});
    EXPECT_EQ(GameUI::playerDamage[2], 77);
    callGame(ann, {"receiveGameOver"});
    EXPECT_EQ(GameUI::state, GameUI::ST_GAMEOVER);
    callGame(ann, {"receiveRestartMap", {"p1", kPlace}});
    EXPECT_EQ(GameUI::state, GameUI::ST_READY);

    // Out of a stage, a clear from a peer changes nothing, and unlocks nothing.
    GameUI::setState(GameUI::ST_WORLDMAP);
    runFrames(30);
    const int unlocked = GameSave::instance().unlockedStageID[GameUI::saveRecordID];
    callGame(cy, {"receiveStageClear"});
    runFrames(200);
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
    EXPECT_EQ(GameSave::instance().unlockedStageID[GameUI::saveRecordID], unlocked);
}

// A device clears the stage once it sees the bosses down, and told the blows that felled them before the clear: so
// it is while the game is over here too, where a clear may have crossed the master's game over on the way.
TEST_F(Messages, APeersClearEndsTheStageOnlyOnceTheBossesAreDownHereToo) {
    const auto clearFromCy = [&] {
        callGame(cy, {"receiveStageClear"});
        return GameUI::state;
    };
    EXPECT_EQ(clearFromCy(), GameUI::ST_GAME) << "no boss has come";
    GameUI::setBoss(thug, "Thug");
    EXPECT_EQ(clearFromCy(), GameUI::ST_GAME) << "the boss stands";
    callGame(ann, {"receiveGameOver"});
    EXPECT_EQ(clearFromCy(), GameUI::ST_GAMEOVER) << "the boss stands";
    callGame(cy, with(with(action("thug", 0), kSender, "p3"), kState, thug->dieState));
    EXPECT_EQ(clearFromCy(), GameUI::ST_STAGECLEAR);
}

// In a rumble or a free-for-all the device that wins is one whose player stands with the last team: when every player
// has fallen and a foe's team stands, the game is over, and a clear is forged.
TEST_F(Messages, InARumbleAPeersClearEndsTheFightOnlyWhileAPlayerStandsWithTheLastTeam) {
    GameUI::isRumble = true;
    GameUI::waveID = GameUI::maxWaveID;
    for (GameObj& obj : MapManager::objectMap) obj.hp = 0;
    thug->hp = 5;
    callGame(cy, {"receiveStageClear"});
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    thug->hp = 0;
    Player::player->hp = 5;
    callGame(cy, {"receiveStageClear"});
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
}

// Before the fight begins, a clear belongs to the attempt before the master's restart, or is forged: it ends nothing,
// even when that attempt's boss is down, and once the stage is loaded again.
TEST_F(Messages, NoPeersClearEndsAStageBeforeItsFightBegins) {
    GameUI::setBoss(thug, "Thug");
    thug->hp = 0;
    callGame(ann, {"receiveRestartMap", {"p1", kPlace}});
    for (const int step : {0, 20}) {
        ASSERT_TRUE(playUntil([&] { return GameUI::stateFrame >= step; }));
        ASSERT_EQ(GameUI::state, GameUI::ST_READY);
        callGame(cy, {"receiveStageClear"});
        EXPECT_EQ(GameUI::state, GameUI::ST_READY) << "at step " << step;
    }
}

TEST_F(Messages, AMalformedCallIsDroppedWhole) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const RemoteCall sound = action("thug", 1);
    RemoteCall shorter = sound, longer = sound;
    shorter.arguments.pop_back();
    longer.arguments.emplace_back(0);
    const RemoteCall faulty[] = {
        shorter,
        longer,
        {"receiveAnything", sound.arguments},
        with(sound, kHP, 1),
        with(sound, kObject, std::monostate{}),
        with(sound, kDirX, std::nanf("")),
        with(sound, kVel, Vec3{0, 0, kInfinity}),
        with(sound, kVel, Vec3{3e38f, 3e38f, 0}),
        with(sound, kCursor, -1),
        with(sound, kCursor, std::numeric_limits<int>::max()),
    };
    thug->ownerID = "nobody";
    for (const RemoteCall& call : faulty) {
        callGame(ann, call);
        ASSERT_EQ(thug->ownerID, "nobody") << "case " << &call - faulty;
    }
    for (const int skinID : {-1, 999}) callGame(cy, {"receiveSpawnPlayer", {"p3", "Cy", skinID}});
    EXPECT_FALSE(MapManager::objectMap.contains("p3"));
}

}  // namespace
