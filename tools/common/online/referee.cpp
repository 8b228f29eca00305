#include "tools/common/online/referee.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "director/game_states.h"
#include "online/player_names.h"
#include "tools/common/online/party.h"

namespace {

/// Time for the news to cross a bad network, with several repeats.
constexpr int kGraceFrames = 600;
/// Less than any blow takes.
constexpr float kHealthSlack = 0.5f;
/// A quarter of an hour.
constexpr int kLongestFight = 54000;

/// Players never enter the list of the dead.
bool seesDead(const Sight& sight, const std::string& id) {
    return !sight.isAlive(id) && (isPlayerObjectID(id) || sight.dead.contains(id));
}

bool seesAsleep(const Sight& sight, const std::string& id) {
    return sight.isAlive(id) && sight.fighters.at(id).isAsleep;
}

/// Each fighter's health is taken on one client, which tells the others, so it must agree once the news is in: a
/// player's too, whose own client tells of every blow, throw and fall that it takes. A player whose game was killed
/// tells nothing more, and its fighter stands as each client last heard of it until the relay misses the player.
std::string healthDispute(const std::string& id, const Client& witness, const Client& other,
                          const std::set<std::string>& runningPlayers) {
    if (!other.sight.isAlive(id) || (isPlayerObjectID(id) && !runningPlayers.contains(id))) return "";
    const float seen = witness.sight.fighters.at(id).hp, otherSeen = other.sight.fighters.at(id).hp;
    if (std::fabs(seen - otherSeen) < kHealthSlack) return "";
    return fmt::format("{} ({}) has {:.1f} health for {} but {:.1f} for {}", id, witness.sight.fighters.at(id).name,
                       seen, witness.name, otherSeen, other.name);
}

/// Empty when the clients agree about the fighter.
std::string disputeOver(const std::string& id, const std::vector<Client*>& clients,
                        const std::set<std::string>& runningPlayers) {
    for (const Client* witness : clients) {
        if (!witness->sight.isAlive(id)) continue;
        for (const Client* other : clients) {
            const bool isDead = seesDead(other->sight, id);
            // A foe that only one client has came from a word that the other never took, as of an attempt before.
            const bool isUnknown = !isPlayerObjectID(id) && !other->sight.fighters.contains(id) && !isDead;
            if (isDead || isUnknown || (seesAsleep(other->sight, id) && !seesAsleep(witness->sight, id))) {
                return fmt::format("{} ({}) fights on for {} but is {} for {}", id, witness->sight.fighters.at(id).name,
                                   witness->name,
                                   isDead      ? "dead"
                                   : isUnknown ? "unknown"
                                               : "asleep",
                                   other->name);
            }
            if (std::string dispute = healthDispute(id, *witness, *other, runningPlayers); !dispute.empty())
                return dispute;
        }
    }
    return "";
}

}  // namespace

Referee::Referee(Party& party) : party_(party) {
    party.watcher = [this] { compare(); };
}

Referee::~Referee() {
    party_.watcher = nullptr;
}

void Referee::compare() {
    std::vector<Client*> fighting = party_.running();
    std::erase_if(fighting, [](const Client* client) { return client->sight.state != GameStates::ST_GAME; });
    for (const Client* client : fighting)
        for (const auto& [id, fighter] : client->sight.fighters) fighters_.insert(id);
    std::set<std::string> runningPlayers;
    for (const Client* client : party_.running()) runningPlayers.insert(client->sight.playerID);

    for (const std::string& id : fighters_) {
        const auto mourns = [&](const Client* client) { return seesDead(client->sight, id); };
        if (!isPlayerObjectID(id) && fighting.size() > 1 && std::ranges::all_of(fighting, mourns)) agreed_.insert(id);
        const std::string dispute = disputeOver(id, fighting, runningPlayers);
        if (dispute.empty())
            disputed_.erase(id);
        else if (party_.frames - disputed_.try_emplace(id, party_.frames).first->second > kGraceFrames)
            throw std::runtime_error(dispute);
    }
}

void Referee::awaitWins(int count) {
    std::map<const Client*, int> goals;
    for (const Client* client : party_.running()) goals[client] = client->sight.wins + count;
    const auto hasWon = [](const auto& goal) {
        return goal.first->sight.wins >= goal.second && goal.first->sight.state != GameStates::ST_STAGECLEAR;
    };
    party_.await(
        "everyone to win", [&] { return std::ranges::all_of(goals, hasWon); }, count * kLongestFight);
}
