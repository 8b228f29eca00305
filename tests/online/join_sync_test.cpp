#include <fmt/format.h>

#include "online/fighter_list.h"
#include "platform/network/link.h"
#include "platform/network/wire/messages.h"
#include "stages/camera_bound.h"
#include "tests/online/online_game.h"
#include "tools/common/game_run.h"
#include "world/player.h"

namespace {

using JoinSync = OnlineGame;
using engine::network;

constexpr int kCasinoStage = 41;

TEST(FighterList, PlainNicksTravelAsTheyAreAndAwkwardOnesSurvive) {
    EXPECT_EQ(writeFighterList({{"p1", "Ann", 3}, {"p2", "50% Bob", 10}}), "p1_Ann_3,p2_50% Bob_10");
    const std::vector<ListedFighter> awkward = {{"p1", "a_1,p9_b", 3}, {"p2", "", 0}, {"p3", "_,_", 7}};
    EXPECT_EQ(readFighterList(writeFighterList(awkward)), awkward);
    EXPECT_EQ(readFighterList("p1_a,b_3,,p4_x_,p2_Bob_4"), (std::vector<ListedFighter>{{"p2", "Bob", 4}}));
}

TEST_F(JoinSync, TheMasterTellsEachNewcomerTheStageTheFightersAndTheDead) {
    hostStage();
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(bob.join(TandorMenu::tandorMenu->roomName));
    callGame(bob, {"receiveSpawnPlayer", {"p2", "Bob", 9}});
    MapManager::addDead("thug1");
    MapManager::addDead("crate2");
    const Ref<Object> stage = MapManager::rootRoom;

    ASSERT_TRUE(cy.join(TandorMenu::tandorMenu->roomName));
    ASSERT_TRUE(playUntil([&] { return !cy.callsNamed("receiveGameStatus").empty(); }));
    const auto status = cy.callsNamed("receiveGameStatus")[0].arguments;
    EXPECT_EQ(std::get<int>(status[0]), kStage);
    EXPECT_EQ(std::get<std::string>(status[2]),
              "p1_" + network().nickName() + "_" + std::to_string(GameUI::mySkinID) + ",p2_Bob_9");
    EXPECT_EQ(std::get<std::string>(status[3]), "thug1,crate2");
    EXPECT_TRUE(stage) << "the master's own copy must not reload its stage";

    bob.disconnect();
    EXPECT_TRUE(playUntil([] { return !MapManager::objectMap.contains("p2"); }));
}

TEST_F(JoinSync, WhoeverJoinsDuringAStageClearIsToldOfTheNextStage) {
    hostStage();
    GameUI::setState(GameUI::ST_STAGECLEAR);
    NetPeer late(port, "Late");
    ASSERT_TRUE(late.join(TandorMenu::tandorMenu->roomName));
    ASSERT_TRUE(waitUntil([] { return TandorMenu::playerList.size() == 2; }, engine::pumpNetwork));
    ASSERT_TRUE(playUntil([&] { return !late.callsNamed("receiveGameStatus").empty(); }));
    EXPECT_EQ(std::get<int>(late.callsNamed("receiveGameStatus")[0].arguments[0]), kStage + 1);
}

TEST_F(JoinSync, ANewcomerToldOfAStageThatWasJustWonMovesOnWithTheOthers) {
    NetPeer ann(port, "Ann"), cy(port, "Cy");
    joinRoomOf(ann);
    ASSERT_TRUE(cy.join("den"));
    // Cy's clear reaches the relay before Ann, who has not heard of it yet, tells of the stage.
    cy.callAll({"receiveStageClear"});
    ASSERT_TRUE(ann.hears("call receiveStageClear from 3"));
    callGame(ann, gameStatus());
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    EXPECT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_READY && GameUI::stageID == kStage + 1; }));
}

TEST_F(JoinSync, AClearHeardBeforeTheRoomMovedOnDoesNotEndTheNextStage) {
    NetPeer ann(port, "Ann");
    joinRoomOf(ann);
    ann.callAll({"receiveStageClear"});
    ann.setRoomProperties(roomOf("Ann", "stage9").properties);
    engine::RemoteCall status = gameStatus();
    status.arguments[0] = kStage + 1;
    callGame(ann, status);
    runFrames(30);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    EXPECT_EQ(GameUI::stageID, kStage + 1);
}

TEST_F(JoinSync, ANewcomerEntersTheRunningFightOnceAndAnnouncesItsFighter) {
    NetPeer ann(port, "Ann");
    joinRoomOf(ann);
    callGame(ann, gameStatus("p1_A_n_n_9", "thug1,crate2"));
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    EXPECT_EQ(GameUI::stageID, kStage);
    EXPECT_EQ(GameUI::waveID, 2);
    EXPECT_TRUE(MapManager::deadMap.contains("crate2"));
    const GameObj* mirror = MapManager::objectMap.find("p1");
    ASSERT_TRUE(mirror && Player::player);
    EXPECT_EQ(mirror->nickName, "A_n_n");
    EXPECT_EQ(mirror->skinID, 9);
    EXPECT_EQ(Player::player->objectID, "p2");
    EXPECT_TRUE(ann.hears("call receiveSpawnPlayer from 2"));

    const Ref<Object> stage = MapManager::rootRoom;
    callGame(ann, gameStatus());
    runFrames(2);
    EXPECT_TRUE(stage);
    EXPECT_EQ(onScreen("uiLobby"), nullptr);

    // Should the master go, whoever came last may not have been told yet.
    NetPeer cy(port, "Cy");
    ASSERT_TRUE(cy.join("den"));
    ann.disconnect();
    EXPECT_TRUE(playUntil([&] { return !cy.callsNamed("receiveGameStatus").empty(); }));
}

// The master tells a newcomer of the others' fighters; the newcomer's own is its own to choose and to announce. Nor
// does any game count a player's fighter among the dead, which would keep it from ever starting.
TEST_F(JoinSync, NoGameStatusChoosesTheNewcomersOwnFighterOrStrikesAPlayerOff) {
    NetPeer ann(port, "Ann");
    joinRoomOf(ann);
    const int skinID = GameUI::mySkinID == 3 ? 4 : 3;
    callGame(ann, gameStatus("p1_Ann_9,p2_Forged_" + std::to_string(skinID), "p1,p2"));
    runFrames(3);
    ASSERT_TRUE(Player::player);
    EXPECT_TRUE(MapManager::objectMap.find("p1"));
    EXPECT_EQ(Player::player->objectID, "p2");
    EXPECT_EQ(Player::player->skinID, GameUI::mySkinID);
    EXPECT_EQ(Player::player->nickName, network().nickName());
}

TEST_F(JoinSync, ADeathThatFollowsTheStatusBeforeTheFirstStepCounts) {
    NetPeer host(port, "Ann");
    joinRoomOf(host);
    callGame(host, gameStatus());
    callGame(host,
             {"receiveAction",
              {"p1", "2_1", +GameObj::S_DIE, Vec3{}, Vec3{}, Vec3{}, 1.0f, 1.0f, 0.0f, 0, std::monostate{}, 0, 0}});
    EXPECT_TRUE(MapManager::deadMap.contains("2_1"));
}

// The ids of the dead go to every newcomer in one call, which the relay takes only up to its limit of a packet: words
// of early deaths, which any peer may send in a newcomer's first steps, must never make that call too large to send
// once the newcomer is the master, and cost it the room.
TEST_F(JoinSync, NoPeersWordsOfEarlyDeathsMakeTheDeadTooManyToTellTheNextNewcomer) {
    NetPeer ann(port, "Ann"), cy(port, "Cy");
    joinRoomOf(ann);
    ASSERT_TRUE(cy.join("den"));
    callGame(ann, gameStatus());
    for (int i = 0; i < 200; ++i) {
        cy.callAll({"receiveAction",
                    {"p3", fmt::format("{:0>200}", i), +GameObj::S_DIE, Vec3{}, Vec3{}, Vec3{}, 1.0f, 1.0f, 0.0f, 0,
                     std::monostate{}, 0, 0}});
    }
    callGame(cy, {"receiveShowMap", {"after"}});
    // The master's going leaves this device the master, which tells the stage to whoever may be waiting for it.
    ann.disconnect();
    const auto toldOrGone = [&] { return cy.callsNamed("receiveGameStatus").size() == 2 || !network().inRoom(); };
    ASSERT_TRUE(playUntil(toldOrGone));
    EXPECT_TRUE(network().inRoom() && network().isMasterClient());
    const auto status = cy.callsNamed("receiveGameStatus");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_LE(std::get<std::string>(status[1].arguments[3]).size(), 24u * 1024);
}

// However many have died on the master's own screen, what it tells of them fits in the call: the first of them.
TEST_F(JoinSync, AMasterWithMoreDeadThanACallHoldsTellsTheFirstAndKeepsTheRoom) {
    hostStage();
    for (int i = 0; i < 3000; ++i) MapManager::addDead(fmt::format("{}.5_-{}.5s{}", i, i, i));
    NetPeer cy(port, "Cy");
    ASSERT_TRUE(cy.join(TandorMenu::tandorMenu->roomName));
    ASSERT_TRUE(playUntil([&] { return !cy.callsNamed("receiveGameStatus").empty() || !network().inRoom(); }));
    ASSERT_TRUE(network().inRoom());
    const std::string told = std::get<std::string>(cy.callsNamed("receiveGameStatus")[0].arguments[3]);
    EXPECT_TRUE(told.starts_with("0.5_-0.5s0,1.5_-1.5s1,"));
    EXPECT_GT(told.size(), 20u * 1024);
    EXPECT_LE(told.size(), 24u * 1024);
}

// Each newcomer sets the master telling the stage, and the status is large, so it is told at most twice a second, to
// every newcomer since: a client that joined and left over and over had the master send one status after another, which
// the relay dropped once they went beyond the master's allowance, and a real newcomer's with them.
TEST_F(JoinSync, AClientThatJoinsAndLeavesOverAndOverKeepsNoNewcomerFromHearingOfTheStage) {
    hostStage();
    for (int i = 0; i < 400; ++i) MapManager::addDead(fmt::format("{}.5_-{}.5s1", i, i));
    NetPeer bob(port, "Bob");
    ASSERT_TRUE(bob.join(TandorMenu::tandorMenu->roomName));
    ASSERT_TRUE(playUntil([&] { return !bob.callsNamed("receiveGameStatus").empty(); }));
    for (int i = 0; i < 40; ++i) {
        engine::Link link(loopbackAddress(port));
        std::string packet;
        ASSERT_TRUE(waitUntil([&] { return link.poll(packet) == engine::Link::Signal::Opened; }));
        link.send(engine::wire::encodeForRelay(engine::wire::Hello{.ticket = {"us", "1.0", "churn"}}));
        link.send(engine::wire::encodeForRelay(engine::wire::JoinRoom{TandorMenu::tandorMenu->roomName, "churn"}));
        ASSERT_TRUE(playUntil([&] {
            link.poll(packet);
            return TandorMenu::playerList.size() == 3;
        }));
        runFrames(2);
    }
    EXPECT_LE(bob.callsNamed("receiveGameStatus").size(), 10u);
    NetPeer cy(port, "Cy");
    ASSERT_TRUE(cy.join(TandorMenu::tandorMenu->roomName));
    EXPECT_TRUE(playUntil([&] { return !cy.callsNamed("receiveGameStatus").empty(); }));
}

// A newcomer who hears another peer's clear before the master's status takes the status for one from before that clear,
// as it was while the master told each newcomer at once. One that waits for the least gap between two statuses must go
// before the master takes the clear: in the casino, where a clear ends only a zone and the fight goes on in the same
// place, the status came once the master fought on, and took the newcomer through that clear again on its own.
TEST_F(JoinSync, AStatusThatWaitsGoesBeforeTheMasterTakesAnotherPeersClear) {
    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_WORLDMAP; }));
    runFrames(2);
    GameUI::stageID = kCasinoStage;
    GameUI::setState(GameUI::ST_READY);
    const auto firstFoe = [] {
        for (GameObj& obj : MapManager::objectMap)
            if (obj.isChar && obj.teamID >= 20) return &obj;
        return static_cast<GameObj*>(nullptr);
    };
    ASSERT_TRUE(playUntil([&] { return GameUI::state == GameUI::ST_GAME && firstFoe(); }));
    GameObj& boss = *firstFoe();
    GameUI::setBoss(&boss, boss.name());
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(bob.join(TandorMenu::tandorMenu->roomName));
    ASSERT_TRUE(playUntil([&] { return !bob.callsNamed("receiveGameStatus").empty(); }));
    // Cy comes within the gap after Bob's status, and Bob sees the boss fall a moment before the master does.
    ASSERT_TRUE(cy.join(TandorMenu::tandorMenu->roomName));
    boss.hp = 0;
    callGame(bob, {"receiveStageClear"});
    ASSERT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    const auto toldOrOver = [&] {
        return !cy.callsNamed("receiveGameStatus").empty() || GameUI::state != GameUI::ST_STAGECLEAR;
    };
    ASSERT_TRUE(playUntil(toldOrOver));
    EXPECT_FALSE(cy.callsNamed("receiveGameStatus").empty());
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR) << "told only once the master fought on";
}

TEST_F(JoinSync, AStatusThatIsOutOfRangeOrNotTheMastersIsDroppedWhole) {
    NetPeer ann(port, "Ann"), cy(port, "Cy");
    joinRoomOf(ann);
    ASSERT_TRUE(cy.join("den"));
    callGame(cy, gameStatus());
    const std::pair<int, engine::CallArgument> faults[] = {{0, 0},           {0, 42},    {1, -1},   {2, "p1_Ann_999"},
                                                           {2, "p1_Ann_-1"}, {6, -1.0f}, {6, 1e20f}};
    for (const auto& [index, value] : faults) {
        engine::RemoteCall status = gameStatus();
        status.arguments[index] = value;
        callGame(ann, status);
        ASSERT_EQ(GameUI::state, GameUI::ST_LOBBY) << "argument " << index;
    }
    callGame(ann, gameStatus());
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
}

// Where a clear ends only a zone, a newcomer who heard another peer's clear before the master's status (which is then
// from before the clear) goes through that clear in the master's zone, and on with the others. A clear of the master's
// own comes before a status from after it, which holds the newcomer in the fight, and so do the others' clears that
// follow the master's, as every device that sees the stage won declares it.
struct ZoneClear {
    const char* name;
    int stageID;
    float checkPointID;
    Vec3 spawnPos;  // in the zone that is cleared
    bool byMaster;
    std::string script;  // which the clear starts
    bool thenByAnother = false;
};

class ZoneEndingClear : public OnlineGame, public testing::WithParamInterface<ZoneClear> {};

TEST_P(ZoneEndingClear, TakesANewcomerOnWithTheOthersUnlessTheStatusFollowsIt) {
    const ZoneClear& clear = GetParam();
    NetPeer ann(port, "Ann"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den", roomOf("Ann", "stage" + std::to_string(clear.stageID))));
    ASSERT_TRUE(playUntil([] { return !TandorMenu::tandorMenu->buttonList.empty(); }));
    press(TandorMenu::tandorMenu->buttonList[0]);
    ASSERT_TRUE(playUntil([] { return network().inRoom(); }));
    ASSERT_TRUE(cy.join("den"));
    (clear.byMaster ? ann : cy).callAll({"receiveStageClear"});
    ASSERT_TRUE(clear.byMaster ? cy.hears("call receiveStageClear from 1")
                               : ann.hears("call receiveStageClear from 3"));
    if (clear.thenByAnother) {
        cy.callAll({"receiveStageClear"});
        ASSERT_TRUE(ann.hears("call receiveStageClear from 3"));
    }
    callGame(ann, {"receiveGameStatus",
                   {clear.stageID, 2, std::string(), std::string(), clear.spawnPos, clear.spawnPos + Vec3{0, 15, -30},
                    clear.checkPointID}});
    const auto report = [] {
        return fmt::format("state {}, zone {}, script '{}'", GameUI::state, CameraBound::currentBoundID,
                           CameraBound::currentTransition);
    };
    if (clear.byMaster) {
        for (int frame = 0; frame < 240; ++frame) {
            runFrames(1);
            ASSERT_EQ(GameUI::state, GameUI::ST_GAME) << frame << ": " << report();
        }
        return;
    }
    ASSERT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_STAGECLEAR; })) << report();
    if (!clear.script.empty()) {
        EXPECT_TRUE(playUntil([&] { return CameraBound::currentTransition == clear.script; })) << report();
    }
    EXPECT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_GAME; })) << report();
    EXPECT_TRUE(GameUI::bossList.empty());
    EXPECT_TRUE(Player::player) << "the newcomer fights on";
}

INSTANTIATE_TEST_SUITE_P(Maps, ZoneEndingClear,
                         testing::Values(ZoneClear{"CampaignMap", 1, 1, {-70, 0, 0}, false, "station"},
                                         ZoneClear{"Casino", 41, 1, {-5, 0, 0}, false, ""},
                                         ZoneClear{"CasinoByTheMaster", 41, 1, {-5, 0, 0}, true, ""},
                                         ZoneClear{"CasinoByTheMasterThenAnother", 41, 1, {-5, 0, 0}, true, "", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
