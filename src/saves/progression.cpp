/*
 * Holds the arithmetic of progress: experience and levels, the cost of a draft, the star limit and
 * the wait between trials. The functions work directly on the live record and don't save it; only
 * the start times of waits go straight to Vaultkeep, under a key made from the character's name.
 */
#include "saves/progression.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/common.h"
#include "core/content/item.h"
#include "director/game_ui.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "saves/achievements.h"
#include "saves/game_save.h"
#include "saves/vaultkeep.h"
#include "stages/map_manager.h"

namespace {

constexpr int kLargestStarBudget = 10;
constexpr int kLongestWaitSeconds = 10'800;
const std::string kCoolDownPrefix = "cooldown_";
const std::string kTrialReady = "TRY";

bool hasThreeStarCharacter() {
    for (int charID = 0; charID < GameSave::kCharacters; ++charID) {
        if (GameSave::instance().charStatus[charID] != GameSave::kLocked && characterStars(charID) > 2) return true;
    }
    return false;
}

/// The two largest units that are left.
std::string formatWait(int seconds) {
    // For 10,000 seconds this gives 2 hours and 166 % 60 = 46 minutes, written " 02h:46m". The
    // leading space parts it from the translated words before it.
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    if (hours > 0) return fmt::format(" {:02}h:{:02}m", hours, minutes);
    if (minutes > 0) return fmt::format(" {:02}m:{:02}s", minutes, seconds % 60);
    return fmt::format(" {:02}s", seconds);
}

}  // namespace

int characterStars(int charID) {
    const Object* character = MapManager::templateAt(&MapManager::charList, charID);
    // Without a template the answer is 0, which also makes characterPrice 0.
    return character ? Item(character->name).starCount : 0;
}

int addClamped(int balance, long long change) {
    // The sum is made in long long, because an int sum could overflow before the clamp saw it.
    return static_cast<int>(std::clamp<long long>(balance + change, INT_MIN, INT_MAX));
}

int GameUI::getMaxXP(int lv) {
    // Levels 1 and 2 both need 400; level 3 needs 600.
    return lv == 1 ? 400 : addClamped(0, 200LL * lv);
}

void GameUI::addXP(float val) {
    GameSave& record = GameSave::instance();
    record.myXP += val;
    if (record.myLevel >= maxLevel) {
        record.myLevel = maxLevel;
        // Pinned to the threshold itself: the test below asks for more than that, so the top level
        // is never passed.
        record.myXP = static_cast<float>(getMaxXP(maxLevel));
    }
    const auto needed = static_cast<float>(getMaxXP(record.myLevel));
    // One call raises the level once at most. At level 1 with 1,000 points, 600 are left at level
    // 2, and the next call carries on from there.
    if (record.myXP <= needed) return;
    record.myXP -= needed;
    ++record.myLevel;
    // Tested with >= so that a gang already past the level, say after a merge, still gets it at
    // its next rise.
    if (record.myLevel >= 3) unlockAchievement(achievementId(Achievement::GangLevel3));
    if (record.myLevel >= 12) unlockAchievement(achievementId(Achievement::GangLevel12));
}

int GameUI::getMaxCharXP(int lv) {
    return addClamped(0, 50LL * lv);
}

void GameUI::addXPChar(int charID, float val) {
    if (charID < 0 || charID >= GameSave::kCharacters) return;
    float& experience = GameSave::instance().charXP[charID];
    int& level = GameSave::instance().charLevel[charID];
    experience += val;
    const auto needed = static_cast<float>(getMaxCharXP(level));
    if (experience <= needed) return;
    experience -= needed;
    level = addClamped(level, 1);
}

int GameUI::getCharCount() {
    return static_cast<int>(std::ranges::count(GameSave::instance().charStatus, GameSave::kOwned));
}

int GameUI::getDraftCost() {
    // Characters on trial don't count. Ten owned ones make it 610 + 500 = 1,110.
    return 61 * getCharCount() + 500;
}

int GameUI::getMaxStarCount() {
    const int level = GameSave::instance().myLevel;
    if (level < 3) return hasThreeStarCharacter() ? 3 : 2;
    // Level 3 gives 1.8, rounded up to 2, plus 1 = 3; level 12 gives 8 + 1 = 9. The limit of 10 is
    // reached at level 14.
    return std::min(static_cast<int>(std::ceil(static_cast<float>(level) * 0.6f)) + 1, kLargestStarBudget);
}

int GameUI::getWaitTime() {
    const int stage = GameSave::instance().unlockedStageID[saveRecordID];
    // Stage 10 means 3,180 seconds. From stage 36 on the sum exceeds three hours and is cut to
    // that.
    return std::min(addClamped(180, 300LL * stage), kLongestWaitSeconds);
}

std::string GameUI::getCoolDownTime(const std::string& name) {
    const double left = getWaitTime() - (Common::getTimeSec() - Vaultkeep::GetDouble(kCoolDownPrefix + name));
    if (left <= 0) return kTrialReady;
    // The limit keeps the conversion to int defined however large the remainder is.
    return engine::translate("TRY_COOLDOWN") + formatWait(static_cast<int>(std::min<double>(left, INT_MAX)));
}

void GameUI::setCoolDownTime(const std::string& name) {
    // Keeps the start and not the end, so the wait follows the stage reached when it is asked for.
    if (!name.empty()) Vaultkeep::SetDouble(kCoolDownPrefix + name, Common::getTimeSec());
}

void GameUI::updateCoolDownUI() {
    const Object* button = objUI ? objUI->find("btnTry") : nullptr;
    if (!button || !myItem) return;
    const std::string label = getCoolDownTime(myItem->name);
    // getCoolDownTime returns the ready word untranslated, which makes this comparison work in any
    // language; a wait arrives already translated.
    const bool isReady = label == kTrialReady;
    if (auto* text = button->find<engine::Text>("txtBuy")) text->text = isReady ? engine::translate(label) : label;
    if (auto* control = button->get<engine::Selectable>()) control->interactable = isReady;
    if (Object* icon = button->find("imageMoney")) icon->setActive(isReady);
}
