#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

class Player;

/// What hurt a fighter, move by move: where to look when a stage is too hard.
class WoundLog {
public:
    /// Call it once a frame, with null while the fighter is dead.
    void watch(const Player* fighter);
    /// One line for each move, the worst first.
    void print() const;
    /// The damage that each source dealt, as a JSON object.
    std::string damageJson() const;
    /// The damage that the fighter took in each of its own clips, as a JSON object: what it was doing when hurt.
    std::string caughtInJson() const;
    /// Each time the fighter gained health: step, where, and how much, as a JSON array.
    std::string healsJson() const;
    /// How often the fighter took up each item other than food, as a JSON object.
    std::string takenJson() const;
    /// For each fall, what dealt the last blows before it.
    const std::vector<std::string>& deaths() const { return deaths_; }

private:
    struct Wounds {
        float damage = 0;
        int hits = 0;
        /// By the state that the fighter was caught in.
        std::map<int, int> caughtIn;
    };

    std::map<std::string, Wounds> byMove_;
    /// The latest blows, for telling what a fall came from.
    std::deque<std::string> lastBlows_;
    std::vector<std::string> deaths_;
    std::map<std::string, float> byOwnClip_;
    std::vector<std::string> heals_;
    std::map<std::string, int> taken_;
    std::string clip_;
    float health_ = 0;
    int state_ = 0;
};
