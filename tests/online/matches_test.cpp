// Whole games in processes of their own, played through the menus against the real server program.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "director/game_states.h"
#include "platform/cipher.h"
#include "saves/game_save.h"
#include "tools/common/online/hostile.h"
#include "tools/common/online/referee.h"
#include "tools/common/online/walks.h"

namespace {

using S = GameStates;

// Stage IDs. kDuel directly follows kMob, so a won mob stage leads into the duel.
constexpr int kMob = 8, kDuel = 9, kRumble = 14;
/// A dead peer is noticed after eight seconds of real time, during which the games must not race ahead.
constexpr double kWaitingSpeed = 2;

auto isIn(int state) {
    return [state](const Sight& sight) { return sight.state == state; };
}

// The predicate outlives this call, so it keeps its own copy of the ids.
auto seesAlive(std::vector<std::string> ids) {
    return [ids](const Sight& sight) {
        return std::ranges::all_of(ids, [&](const std::string& id) { return sight.isAlive(id); });
    };
}

// Both parts are needed: a client that already has the new stage ID but is not yet in ST_GAME does
// not count as fighting.
auto isFightingIn(int stageID) {
    return [stageID](const Sight& sight) { return sight.state == S::ST_GAME && sight.stageID == stageID; };
}

// The client answers with its saved record as base64 text. If the text can't be decoded or parsed,
// value() throws and the test fails there, rather than comparing an empty record.
GameSave recordOf(Party& party, Client& client) {
    return GameSave::FromBytes(engine::decodeBase64(party.tell(client, "record")).value()).value();
}

/// What one win of two veterans leaves in their records: the coins, levels and experience of each.
std::vector<std::string> progressAfterAWin(bool withHostilePeer) {
    Party party({});
    gather(party, "veteran", kMob, 2);
    Referee referee(party);
    // Optional, so that the same steps run with and without the hostile peer and the two results
    // can be compared.
    std::optional<Onslaught> onslaught;
    if (withHostilePeer) onslaught.emplace(party);
    party.tellAll("fight");
    referee.awaitWins();
    if (onslaught) {
        // Proves that the peer was really busy; an idle one would make the comparison of the two
        // runs pass for nothing.
        EXPECT_GT(onslaught->hostile().callsSent(), 5000);
        fmt::print("{} hostile calls, {} reconnections\n", onslaught->hostile().callsSent(),
                   onslaught->hostile().reconnections());
    }
    // Ends the onslaught before the clients move on, since it throws when a client leaves the
    // fight.
    onslaught.reset();
    // The records are read once both clients fight in the next stage, so the two runs are compared
    // at the same point.
    party.awaitAll("the next stage", isFightingIn(kMob + 1));
    std::vector<std::string> progress;
    for (Client& client : party.clients) {
        const GameSave record = recordOf(party, client);
        // Written out as text, in the order of party.clients, so that a mismatch between two runs
        // shows which player and which value differ.
        progress.push_back(fmt::format("{}: {} coins, level {} at {} XP, {}, {}, stage {}", client.name, record.myCoin,
                                       record.myLevel, record.myXP, fmt::join(record.charLevel, " "),
                                       fmt::join(record.charXP, " "), fmt::join(record.unlockedStageID, " ")));
    }
    return progress;
}

TEST(Match, FourClearAStageAndGoOnTogether) {
    Party party({.clients = 4});
    gather(party, "veteran", kMob, 4);
    // Waits until all four clients see all four fighters, so that nobody starts the fight with a
    // player missing.
    party.awaitAll("four fighters", seesAlive({"p1", "p2", "p3", "p4"}));
    Referee referee(party);
    party.tellAll("fight");
    referee.awaitWins();
    EXPECT_GE(referee.agreedDeaths(), 6);
    party.awaitAll("the next stage", isFightingIn(kMob + 1));
}

TEST(Match, TwoPlayTheCampaignMapWithItsCutScenes) {
    Party party({.speed = 16});
    gather(party, "veteran", 1, 2);
    Referee referee(party);
    party.tellAll("fight");
    for (const std::string script : {"station", "train", "forest", "base"}) {
        // The scripts are awaited in the order listed, and the fight has to resume after each, so
        // a cut-scene that is skipped or never ends stops the test here.
        party.awaitAll(
            "the cut-scene " + script, [&](const Sight& sight) { return sight.script == script; }, 36000);
        party.awaitAll("the fight to go on", isIn(S::ST_GAME));
    }
    referee.awaitWins();
    // The campaign map is stage 1, and the stage after it is 6, not 2.
    party.awaitAll("the first stage after the campaign map", isFightingIn(6));
}

TEST(Match, AHostilePeerChangesNoOtherPlayersFighterSeatRecordOrScreen) {
    // Onslaught throws when a client shows what the hostile peer forged, or leaves the fight.
    EXPECT_EQ(progressAfterAWin(true), progressAfterAWin(false));
}

TEST(Match, AHostilePeerHoldsBackNobodysNewsOverASlowLink) {
    // Its calls would fill every other player's slow link and hold their own calls back for many seconds.
    Party party({.speed = 2, .delayMs = 80});
    gather(party, "veteran", kMob, 2);
    Referee referee(party);
    Onslaught onslaught(party);
    party.tellAll("fight");
    // There is no check after this: the test passes when the wins arrive in spite of the delay and
    // the flood of calls.
    referee.awaitWins();
}

TEST(Match, TwoWinARumble) {
    Party party({});
    gather(party, "veteran", kRumble, 2);
    Referee referee(party);
    party.tellAll("fight");
    referee.awaitWins();
    EXPECT_GE(referee.agreedDeaths(), 6);
}

TEST(Match, TwoWinADuelOverASlowAndLossyNetwork) {
    Party party({.speed = 2, .delayMs = 150, .loss = 0.05});
    gather(party, "veteran", kDuel, 2);
    Referee referee(party);
    party.tellAll("fight");
    referee.awaitWins();
    party.awaitAll("the next stage", isFightingIn(kDuel + 1));
}

TEST(Match, ALateJoinerFindsTheDeadGoneAndFinishesTheStageWhenTheMasterIsKilled) {
    Party party({.clients = 3});
    Client &host = party.clients[0], &heir = party.clients[1], &late = party.clients[2];
    // Gathers two of the three clients; the third stays out until some enemies are dead.
    gather(party, "veteran", kMob, 2);
    Referee referee(party);
    party.tellAll("fight");
    party.await(
        "the first zone to be won", [&] { return referee.agreedDeaths() >= 3; }, 18000);

    // A copy, because the host's sight goes on changing while the late client joins.
    const std::set<std::string> dead = host.sight.dead;
    joinRoom(party, late);
    party.run(6);
    for (const std::string& id : dead) EXPECT_FALSE(late.sight.isAlive(id)) << id;
    EXPECT_TRUE(late.sight.fighters.contains("p1") && late.sight.fighters.contains("p2"));
    int enemies = 0;
    for (const auto& [id, fighter] : late.sight.fighters) {
        const auto seen = host.sight.fighters.find(id);
        // Compares just the fighters of team 20 and above that the host sees too; players, and
        // enemies known to one side alone, are passed over.
        if (fighter.team < 20 || seen == host.sight.fighters.end()) continue;
        EXPECT_EQ(fighter.maxHP, seen->second.maxHP) << id << " " << fighter.name;
        ++enemies;
    }
    // Without this the loop could skip every fighter and the test would still pass.
    EXPECT_GT(enemies, 0);

    // Ends the host's process outright, so the others have to notice its absence by themselves.
    host.process.reset();
    // Slows the games while the dead host is waited for, and keeps the old speed to put back
    // afterwards.
    const double speed = std::exchange(party.speed, kWaitingSpeed);
    party.awaitAll("the master to be missed", [](const Sight& sight) { return sight.playersInRoom == 2; });
    party.speed = speed;
    EXPECT_TRUE(heir.sight.isMaster);
    EXPECT_FALSE(heir.sight.fighters.contains("p1") || late.sight.fighters.contains("p1"));
    party.awaitAll(
        "a later stage", [](const Sight& sight) { return sight.stageID > kMob; }, 36000);
}

TEST(Match, TheFallenReturnAfterTheCountAndTheStageRestartsWhenAllAreDown) {
    Party party({.speed = 16});
    Client &host = party.clients[0], &guest = party.clients[1];
    // The host has to stay on its feet while the guest is down.
    party.tell(host, "veteran 1");
    gather(party, "novice", kMob, 2);
    Referee referee(party);
    // The guest gets its order alone, so that it falls while the host stands and the stage is not
    // lost.
    party.tell(guest, "stroll");
    party.await(
        "the guest to fall", [&] { return guest.sight.deaths == 1; }, 36000);
    const int fell = party.frames;
    // The fighter has to be gone from both screens first; otherwise the wait for its return could
    // be met by a client that has not yet seen it fall.
    party.awaitAll("its fighter to go", [](const Sight& sight) { return !sight.fighters.contains("p2"); });
    party.awaitAll("its return", seesAlive({"p2"}));
    // Counted in frames from the guest's fall until both clients see it alive again: anything from
    // 721 to 961 passes.
    EXPECT_NEAR(party.frames - fell, 841, 120);

    // Now the host is sent strolling too, so that in the end both are down together.
    party.tell(host, "stroll");
    party.awaitAll("the game to be over", isIn(S::ST_GAMEOVER), 72000);
    party.awaitAll("the restart", isIn(S::ST_READY));
    party.awaitAll("both fighters", seesAlive({"p1", "p2"}));
    // The restart has to lead back to stage 8, not on to 9.
    party.awaitAll("the same stage", isFightingIn(kMob));
}

TEST(Match, AKilledServerEndsInADialogAndTheTitleAndAnotherRegionHasOtherRooms) {
    Party party({.clients = 3});
    Client& onlooker = party.clients[2];
    gather(party, "veteran", kMob, 2);
    // Japan must not list the room of the two fighters, while the return to USA must show it
    // again, which proves that the room itself was still there.
    for (const auto& [button, hasRoom] : {std::pair{"btnJapan", false}, {"btnUSA", true}}) {
        party.tell(onlooker, std::string("click uiLobby/") + button);
        awaitLobby(party, onlooker);
        party.await(button, [&, hasRoom = hasRoom] { return onlooker.sight.shows("Ada stage8 2p") == hasRoom; });
    }

    party.killServer();
    // The loss of the server takes real time to notice, so the games are slowed here as well.
    party.speed = kWaitingSpeed;
    party.await("the fight to be cut off", [&] { return party.clients[0].sight.shows("CONNECTION LOST"); });
    party.await("the lobby to be cut off", [&] { return onlooker.sight.shows("CONNECTION LOST"); });
    EXPECT_EQ(onlooker.sight.state, S::ST_DISCONNECTLOBBY);
    party.run(60);
    // Only the onlooker gets a click; the two fighters have to reach the title without one.
    party.tell(onlooker, "click btnOK");
    party.awaitAll("the title", isIn(S::ST_TITLE));

    party.restartServer();
    for (Client& client : party.clients) enterLobby(party, client);
    // The roles are swapped after the restart: the second client hosts and the first joins, so
    // neither depends on its old room.
    hostStage(party, party.clients[1], kMob);
    joinRoom(party, party.clients[0]);
}

TEST(Match, ProgressReachesAnotherProcessAndOutlivesTheKillingOfItAndOfTheServer) {
    Party party({});
    Client &sender = party.clients[0], &taker = party.clients[1];
    awaitScreen(party, sender, S::ST_TITLE);
    // Gives the sender a record unlike the taker's, which the check before the transfer relies on.
    party.tell(sender, "veteran 30");
    party.tell(sender, "click btnSave");
    party.await(
        "a code", [&] { return !sender.sight.textOf("InputFieldCODE").empty(); }, 36000);
    // The restart comes between saving and retrieving, so the code is of use only if the server's
    // store outlives its process.
    party.restartServer();
    ASSERT_NE(recordOf(party, taker), recordOf(party, sender));

    party.tell(taker, "click btnLoad");
    party.run(60);
    for (const std::string field : {"InputFieldID", "InputFieldCODE"})
        party.tell(taker, "type " + field + " " + sender.sight.textOf(field));
    party.tell(taker, "click btnRetrieve");
    party.await(
        "the record", [&] { return taker.sight.shows("Success"); }, 36000);
    // A new process has to load the record again, so one held just in memory would not pass.
    party.relaunch(taker);
    EXPECT_EQ(recordOf(party, taker), recordOf(party, sender));
}

}  // namespace
