/*
 * Keeps the lists of bosses and mid bosses and adds up their health. Both kinds enter through
 * enrol, which refuses null and repeats and sets the one bossName they share. The maximum getters
 * also write: a call may raise the stored maximum, which setUpFight puts back to zero for bosses.
 */
#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "world/game_obj.h"

namespace {

using Roll = std::vector<Ref<GameObj>>;

/// False when it is there already.
bool enrol(Roll& roll, GameObj* obj, const std::string& name) {
    if (!obj || std::ranges::any_of(roll, [obj](const GameObj* entry) { return entry == obj; })) return false;
    GameUI::bossName = name;
    roll.push_back(obj);
    return true;
}

float sumOf(const Roll& roll, float GameObj::*health) {
    float sum = 0;
    // Health below zero is skipped, so 300 and -50 give 300, not 250.
    for (const GameObj* boss : roll)
        if (boss && boss->*health > 0) sum += boss->*health;
    return sum;
}

/// It never shrinks, so that the bar does not jump up when a boss leaves.
float raiseMaximum(float& maximum, const Roll& roll) {
    // Bosses of 500 and 300 set 800, which stays when one leaves; the floor of 1 keeps the result
    // usable as a divisor.
    return maximum = std::max({maximum, sumOf(roll, &GameObj::maxHP), 1.0f});
}

}  // namespace

void GameUI::setBoss(GameObj* obj, const std::string& name) {
    if (!enrol(bossList, obj, name)) return;
    obj->isBoss = true;
    // Only the first boss in the list starts the tune, so a second one does not restart it.
    if (bossList.size() == 1 && (mapID == kCampaignMap || mapID == kStoreMap || mapID == kHighwayMap))
        Common::PlayMusic("bgmboss1");
}

void GameUI::setMidBoss(GameObj* obj, const std::string& name) {
    enrol(midBossList, obj, name);
}

float GameUI::getBossHP() {
    return sumOf(bossList, &GameObj::hp);
}

float GameUI::getBossMaxHP() {
    return raiseMaximum(maxBossHP, bossList);
}

float GameUI::getMidBossHP() {
    return sumOf(midBossList, &GameObj::hp);
}

float GameUI::getMidBossMaxHP() {
    return raiseMaximum(maxMidBossHP, midBossList);
}
