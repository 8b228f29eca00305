#include "tools/common/online/referee.h"

#include <fmt/format.h>

#include <algorithm>

#include "director/game_states.h"
#include "tools/common/online/party.h"

namespace {

/// Time for the news to cross a bad network, with several repeats.
constexpr int kGraceFrames = 600;
/// A quarter of an hour.
constexpr int kLongestFight = 54000;

/// A player's id is used again when the player returns, so for them the list of the dead says nothing.
bool seesDead(const Sight& sight, const std::string& id) {
    if (id == sight.playerID) return !sight.isAlive(id);
    const bool isPlayer = id.starts_with('p') && id.find_first_not_of("0123456789", 1) == std::string::npos;
    return !isPlayer && sight.dead.contains(id) && !sight.isAlive(id);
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

    for (const std::string& id : fighters_) {
        const auto mourns = [&](const Client* client) { return seesDead(client->sight, id); };
        const auto mourner = std::ranges::find_if(fighting, mourns);
        const auto doubter =
            std::ranges::find_if(fighting, [&](const Client* other) { return other->sight.isAlive(id); });
        if (fighting.size() > 1 && std::ranges::all_of(fighting, mourns)) agreed_.insert(id);
        if (mourner == fighting.end() || doubter == fighting.end()) {
            disputed_.erase(id);
        } else if (party_.frames - disputed_.try_emplace(id, party_.frames).first->second > kGraceFrames) {
            throw std::runtime_error(fmt::format("{} ({}) is dead for {} but alive for {}", id,
                                                 (*doubter)->sight.fighters.at(id).name, (*mourner)->name,
                                                 (*doubter)->name));
        }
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
