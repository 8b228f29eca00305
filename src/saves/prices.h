/*
 * Works out coin prices from an outfit's number, a weapon's level or a character's stars.
 */
#pragma once

// What things cost, in coins.

constexpr int outfitPrice(int outfitID) {
    return 100 * outfitID + 500;
}

constexpr int weaponUpgradePrice(int currentLevel) {
    return 400 * currentLevel;
}

// Two stars cost 200, three cost 400.
constexpr int characterPrice(int starCount) {
    return 100 * starCount + (starCount >= 3 ? 100 : 0);
}
