#pragma once

#include <map>
#include <set>
#include <string>

class Party;

/// Checks at every beat that the clients of a fight agree on which foes there are, who is dead, who is awake and what
/// health the living have, and throws std::runtime_error when they have differed about a fighter for long.
class Referee {
public:
    explicit Referee(Party& party);
    ~Referee();

    /// Beats until every running client has won `count` more fights and gone on to what follows.
    void awaitWins(int count = 1);

    /// How many enemies every client has seen die.
    int agreedDeaths() const { return static_cast<int>(agreed_.size()); }

private:
    void compare();

    Party& party_;
    std::set<std::string> fighters_, agreed_;
    /// Since which frame they have differed about each fighter.
    std::map<std::string, int> disputed_;
};
