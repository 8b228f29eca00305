#pragma once

#include <functional>
#include <string>

#include "core/engine.h"

class GameObj;
class Player;

/// What a bot has set its mind on.
struct Aim {
    enum class Kind { None, Enemy, Food, Weapon, Crate, Sleeper, Zone };

    Kind kind = Kind::None;
    /// The thing or the zone; for all but a zone also `obj`.
    Object* subject = nullptr;
    GameObj* obj = nullptr;
    /// Where to stand.
    Bounds place;

    std::string describe() const;
};

/// A living fighter of another team.
bool isOpponent(const GameObj& obj, int teamID);

/// The way on: the next part of the street, whose camera has not yet been entered. Kind None at the end.
Aim nextZone(const Player& me, const std::function<bool(const Object&)>& isWorthTrying);

/// The living opponent on screen nearest to the fighter, awake or asleep; null for none.
const GameObj* nearestFoeOnScreen(const Player& me);

/// The most pressing thing that `isWorthTrying` allows: food when hurt, a fight, loot nearby, then the way on.
Aim chooseAim(const Player& me, bool takesLoot, const std::function<bool(const Object&)>& isWorthTrying);
