#pragma once

#include <array>
#include <limits>
#include <span>

#include "ai/situation.h"

namespace ai {

/// A number read off the situation, such as a distance.
struct Measure {
    float (*of)(const Situation&);
};

/// Measures that must each lie inside an open interval. With none, it always holds.
class Condition {
public:
    constexpr Condition() = default;
    constexpr Condition(Measure measure, float low, float high) : bands_{{{measure, low, high}}}, count_(1) {}

    constexpr Condition operator&(const Condition& other) const {
        Condition both = *this;
        for (int i = 0; i < other.count_; ++i) both.bands_.at(both.count_++) = other.bands_[i];
        return both;
    }

    bool holds(const Situation& situation) const;

private:
    struct Band {
        Measure measure;
        float low, high;
    };

    std::array<Band, 4> bands_{};
    int count_ = 0;
};

constexpr float kFar = std::numeric_limits<float>::infinity();

constexpr Condition between(Measure measure, float low, float high) {
    return {measure, low, high};
}
constexpr Condition below(Measure measure, float limit) {
    return {measure, -kFar, limit};
}
constexpr Condition above(Measure measure, float limit) {
    return {measure, limit, kFar};
}

template <bool (*isTrue)(const Situation&)>
constexpr Condition fact = above({[](const Situation& situation) { return isTrue(situation) ? 1.0f : 0.0f; }}, 0);

/// A percentage, fixed or the character's own. Left out, it always comes up and nothing is drawn.
class Chance {
public:
    constexpr Chance() = default;
    constexpr Chance(int percent) : percent_(percent) {}
    constexpr Chance(int ItemFields::*field) : field_(field) {}

    bool comesUp(const Situation& situation) const;

private:
    static constexpr int kCertain = -1;

    int percent_ = kCertain;
    int ItemFields::*field_ = nullptr;
};

using Move = void (*)(const Situation&);

struct MoveRule {
    Condition when;
    Chance chance;
    Move move = nullptr;
    /// A second roll, once the rule has fired: `move` takes this share and `otherwise` the rest.
    Chance share;
    Move otherwise = nullptr;
};

/// Takes the move of the first rule whose condition holds and whose chance comes up.
void chooseMove(std::span<const MoveRule> rules, const Situation& situation);

/// A list of its own, as one move of another.
template <const auto& rules>
void firstOf(const Situation& situation) {
    chooseMove(rules, situation);
}

}  // namespace ai
