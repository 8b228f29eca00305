/*
 * Has a party of game clients fight together online and reports how it went. playOnline starts the
 * Party; fightTogether gathers the clients, starts the fight and waits for the wins, while a
 * watcher on the party takes notes as it runs. A runtime_error on the way makes the outcome
 * "stuck", and the clients' missing assets and steps are reported either way.
 */
#include "tools/playtest/online.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "tools/common/online/hostile.h"
#include "tools/common/online/puppet.h"
#include "tools/common/online/referee.h"
#include "tools/common/online/walks.h"

namespace {

bool isDue(const Party& party, int interval) {
    // Tests for a span of kFramesPerBeat and not for the exact multiple, which a count that moves
    // by beats could step over: an interval of 900 is due from frame 900 on for that many frames.
    // The first test also keeps 0 out of the division.
    return interval > 0 && party.frames % interval < kFramesPerBeat;
}

void printTrace(const Party& party, const Client& client) {
    const Sight& sight = client.sight;
    fmt::print("{} {}: state {}, stage {}, zone {} {};", party.frames, sight.playerID, sight.state, sight.stageID,
               sight.zone, sight.script);
    for (const auto& [id, fighter] : sight.fighters)
        if (!fighter.isAsleep)
            fmt::print(" {} x{:.0f} hp{:.0f}{}{},", id, fighter.x, fighter.hp, fighter.target.empty() ? "" : " at ",
                       fighter.target);
    fmt::print("\n");
}

void takeNotes(Party& party, const OnlineCommandOptions& options) {
    for (Client* client : party.running()) {
        if (isDue(party, options.traceInterval)) printTrace(party, *client);
        if (!options.shotFolder.empty() && isDue(party, options.shotInterval))
            client->order =
                fmt::format("shoot {}/{:06}-{}.png", options.shotFolder, party.frames, client->sight.playerID);
    }
}

/// Returns how many enemies everyone saw die.
int fightTogether(Party& party, const OnlineCommandOptions& options, Report& report) {
    // The comparison counts as 1 when someone is to come late: of 4 clients, 3 gather here and the
    // last joins below.
    gather(party, "veteran", options.stageID, options.party.clients - (options.lateBy > 0));
    party.tellAll("fight");
    Referee referee(party);
    // `judge` copies the watcher that is in place once the Referee exists, so that it goes on
    // being called; calling party.watcher from inside would be the lambda calling itself.
    party.watcher = [&, judge = party.watcher] {
        judge();
        takeNotes(party, options);
    };
    std::optional<Onslaught> onslaught;
    if (options.hostile) onslaught.emplace(party);
    if (options.lateBy > 0) {
        party.run(options.lateBy);
        joinRoom(party, party.clients.back());
    }
    referee.awaitWins(options.fights);
    if (onslaught) report.details["hostile_calls"] = std::to_string(onslaught->hostile().callsSent());
    return referee.agreedDeaths();
}

}  // namespace

Report playOnline(const OnlineCommandOptions& options) {
    PartyOptions launch = options.party;
    launch.canShoot = !options.shotFolder.empty();
    Party party(launch);
    Report report{.outcome = "clear", .reachedGoal = true};
    try {
        report.details["agreed_deaths"] = std::to_string(fightTogether(party, options, report));
    } catch (const std::runtime_error& fault) {
        engine::report(fault.what());
        fmt::print("{}", describeParty(party));
        // This also drops the details gathered so far and sets reachedGoal back to false.
        report = {.outcome = "stuck"};
    }
    std::fflush(stdout);
    std::set<std::string> missing;
    for (const Client& client : party.clients)
        missing.insert(client.sight.missingAssets.begin(), client.sight.missingAssets.end());
    // This key and the next replace the ones that main fills in for its own process, since it is
    // the clients that play.
    report.details["missing_assets"] = nlohmann::json(missing).dump();
    report.details["steps"] = std::to_string(party.clients.front().sight.steps);
    return report;
}
