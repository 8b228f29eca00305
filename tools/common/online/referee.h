#pragma once

#include <map>
#include <set>
#include <string>

class Party;

/// Checks at every beat that the clients of a fight agree on who is dead, and throws std::runtime_error when one has
/// kept a fighter alive for long after another saw it die.
class Referee {
public:
    explicit Referee(Party& party);
    ~Referee();

    /// Beats until every running client has won `count` more fights and gone on to what follows.
    void awaitWins(int count = 1);

    /// How many fighters every client has seen die.
    int agreedDeaths() const { return static_cast<int>(agreed_.size()); }

private:
    void compare();

    Party& party_;
    std::set<std::string> fighters_, agreed_;
    /// Since which frame each fighter has been both dead and alive.
    std::map<std::string, int> disputed_;
};
