#include "tools/common/gang_choice.h"

#include <algorithm>

#include "director/menus/menu_screen.h"
#include "saves/game_save.h"
#include "saves/prices.h"
#include "saves/progression.h"
#include "stages/map_manager.h"
#include "world/template_slots.h"

namespace {

/// A star is worth as much health as this many levels.
constexpr int kLevelsPerStar = 30;
/// A game over in the lead costs a fighter as much of a player's trust as this many levels.
constexpr int kLevelsPerSetback = 10;
constexpr int kLeadersTried = 8;
constexpr int kStarsForFollowers = 3;

bool isSoloStage() {
    return fightsAlone() || GameUI::is1V1 || GameUI::isFFA || GameUI::isRumble;
}

int strengthOf(int charID) {
    return kLevelsPerStar * characterStars(charID) + GameSave::instance().charLevel[charID];
}

std::string nameOf(int charID) {
    return MapManager::templateAt(&MapManager::charList, charID)->name;
}

int countFor(int charID, const Distrust& tally) {
    const auto found = tally.find(nameOf(charID));
    return found == tally.end() ? 0 : found->second;
}

int trustIn(int charID, const Distrust& distrust) {
    return strengthOf(charID) - kLevelsPerSetback * countFor(charID, distrust);
}

std::vector<int> ownedByStrength() {
    std::vector<int> owned;
    for (int charID = 0; charID < GameSave::kCharacters; ++charID)
        if (GameSave::instance().charStatus[charID] == GameSave::kOwned) owned.push_back(charID);
    std::ranges::stable_sort(owned, std::greater{}, strengthOf);
    return owned;
}

}  // namespace

std::vector<std::string> chooseGang(const Distrust& distrust, const Distrust& lostHere) {
    std::vector<int> owned = ownedByStrength();
    int room = GameUI::getMaxStarCount();
    const int leaderStars = isSoloStage() ? room : std::max(room - kStarsForFollowers, 1);
    std::erase_if(owned, [=](int charID) { return characterStars(charID) > leaderStars; });
    std::ranges::stable_sort(owned, std::greater{}, [&](int charID) { return trustIn(charID, distrust); });
    // Who lost here is remembered by name: a draft after a game over can put a newcomer above them, and a place in
    // the list would hand the lead back to one who has just lost.
    const auto trusted = owned.begin() + std::min<int>(kLeadersTried, owned.size());
    const auto lostFewer = [&](int one, int other) { return countFor(one, lostHere) < countFor(other, lostHere); };
    std::iter_swap(owned.begin(), std::min_element(owned.begin(), trusted, lostFewer));
    // Many small followers take and deal more than a few large ones.
    std::ranges::stable_sort(owned.begin() + 1, owned.end(), {}, characterStars);

    std::vector<std::string> gang;
    for (const int charID : owned) {
        if ((room -= characterStars(charID)) < 0) break;
        gang.push_back(nameOf(charID));
        if (isSoloStage()) break;
    }
    return gang;
}

bool hasIdleStars() {
    int stars = 0;
    for (const int charID : ownedByStrength()) stars += characterStars(charID);
    return !fightsAlone() && stars < GameUI::getMaxStarCount();
}

std::optional<int> chooseUpgrade() {
    const GameSave& record = GameSave::instance();
    for (const int weaponID : {kSword, kPole, kFood, kShield}) {
        const int level = record.weaponLevel[weaponID];
        const bool isOffered = weaponID < record.myLevel && level < GameUI::MAX_WEAPON_LV;
        if (isOffered && record.myCoin >= weaponUpgradePrice(level + 1)) return weaponID;
    }
    return std::nullopt;
}

bool canDraft() {
    return controlNamed("btnDraft") && controlNamed("btnDraft")->isUsable() &&
           GameSave::instance().myCoin >= GameUI::getDraftCost();
}
