#pragma once

#include <map>
#include <string>

class Player;

/// What hurt a fighter, move by move: where to look when a stage is too hard.
class WoundLog {
public:
    /// Call it once a frame, with null while the fighter is dead.
    void watch(const Player* fighter);
    /// One line for each move, the worst first.
    void print() const;

private:
    struct Wounds {
        float damage = 0;
        int hits = 0;
        /// By the state that the fighter was caught in.
        std::map<int, int> caughtIn;
    };

    std::map<std::string, Wounds> byMove_;
    float health_ = 0;
    int state_ = 0;
};
