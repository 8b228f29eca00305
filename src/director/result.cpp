/*
 * Pays out what a finished stage earned and shows it on the result screen. Everything is granted
 * and saved on the first step by settleUp; the later steps run the displayed sums up to the
 * awarded values and wait for the OK button. GameUI::prevReward and GameUI::prevXP carry that
 * count from step to step. The earnings are worked out afresh on every step, so the stage's
 * damage, wave and win flag must stay as they are while the screen is up.
 */
#include <algorithm>

#include "core/common.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "saves/progression.h"
#include "stages/map_manager.h"
#include "ui/mannequin.h"

using engine::translate;
using std::to_string;

namespace {

constexpr int kSlots = 7;
/// A win earns a continue only below this many.
constexpr int kContinueLimit = 20;
constexpr float kCountPerStep = 2;

/// What the damage dealt in the stage is worth, in coins and in experience.
float earnings() {
    // Stage damage of 501 gives ceil(100.2) = 101. A win pays all 101 and a loss 80.8, but a
    // rumble goes by the wave whatever the outcome: wave 3 of 5 gives 3 * 101 / 5 = 60 in whole
    // numbers.
    const int reward = static_cast<int>(std::ceil(0.2f * GameUI::stageDamage));
    if (GameUI::currentMission) GameUI::currentMission->reward = reward;
    if (GameUI::isRumble) return static_cast<float>(GameUI::waveID * reward / std::max(GameUI::maxWaveID, 1));
    return static_cast<float>(reward) * (GameUI::isWin ? 1 : 0.8f);
}

void openScreen() {
    // Behind a black, as every screen opens: its room's meshes would hold up the frame that showed it, and the frame
    // before it would show the sky that an empty scene has.
    fadeInWhenMade();
    GameUI::prevReward = 0;
    MapManager::removeRooms();
    openCanvas("uiStageClear");
    detachBackdrop("room");
}

void awardContinue() {
    int& continues = GameSave::instance().myContinue;
    const bool earned = GameUI::isWin && continues < kContinueLimit;
    if (earned) ++continues;
    setText(GameUI::objUI, "txtRewardContinue", "1");
    showChild(GameUI::objUI, "txtRewardContinue", earned);
    showChild(GameUI::objUI, "imageRewardContinue", earned);
}

void awardGang(float earned) {
    GameSave& record = GameSave::instance();
    GameUI::addXP(earned);
    record.myCoin = addClamped(record.myCoin, static_cast<int>(earned));
    // With prevXP at 0 and 130 XP after the award, the count starts at 80 and takes 25 steps. If
    // myXP has ended up below the old count, it starts from zero, since countUp can only go up.
    if (GameUI::prevXP == 0 && record.myXP >= 50) GameUI::prevXP = record.myXP - 50;
    if (GameUI::prevXP > record.myXP) GameUI::prevXP = 0;

    const int next = record.myLevel + 1;
    const std::string reward = GameUI::getGangReward(next);
    const std::string unlock = translate("next unlock") + " " + translate("lv.") + to_string(next) + ": " + reward;
    // Past the last level that unlocks anything the line would promise a nameless unlock at the next one.
    setText(GameUI::objUI, "txtGangRewards", record.myLevel < GameUI::maxLevel && !reward.empty() ? unlock : "");
}

void moveAlongX(Object* layer, float x) {
    if (layer) layer->setLocalPosition({x, layer->localPosition().y, layer->localPosition().z});
}

void centreLineUp(int members) {
    // Three members give others = 2, so the panels go to 470 - 158 = 312 and the mannequins to 5 -
    // 1.74 = 3.26. An empty gang is placed like a single member.
    const float others = static_cast<float>(std::clamp(members, 1, kSlots) - 1);
    moveAlongX(childOf(GameUI::objUI, "gangLayer"), 470 - 79 * others);
    moveAlongX(childOf(GameUI::objBG, "charLayer"), 5 - 0.87f * others);
}

void awardMember(const std::string& name, float earned, const Object* panel, Object* anchor) {
    const Object* fighter = MapManager::findCharacter(name);
    if (!fighter) return;
    const Item item(name);
    placeMannequin(fighter, anchor);
    const int charID = GameUI::getCharID(name);
    if (charID >= GameUI::MAX_CHAR_ID) return;
    // A loss halves this on top of the cut already in earned: 80.8 gives ceil(16.16) = 17, which
    // with three stars makes 17 * 3 * 0.5 = 25.5. The level and bar are read after this call so
    // that they include the award.
    GameUI::addXPChar(charID, std::ceil(earned / 5) * static_cast<float>(item.starCount) * (GameUI::isWin ? 1 : 0.5f));
    const GameSave& record = GameSave::instance();
    const int level = record.charLevel[charID];
    setFill(panel, "charxpbar2", record.charXP[charID] / static_cast<float>(GameUI::getMaxCharXP(std::max(level, 1))));
    setText(panel, "txtcharlv", "Lv." + to_string(level));
}

void awardMembers(float earned) {
    const std::vector<std::string>& gang = GameSave::instance().equipListChar;
    const int members = static_cast<int>(gang.size());
    centreLineUp(members);
    // Unfilled slots are visited too, so that their panels and anchors are hidden. Members past
    // the seventh get neither a panel nor experience.
    for (int slot = 0; slot < kSlots; ++slot) {
        Object* panel = childOf(GameUI::objUI, "gangLayer/uichar" + to_string(slot));
        Object* anchor = childOf(GameUI::objBG, "charLayer/char" + to_string(slot));
        GameUI::setActive(panel, slot < members);
        GameUI::setActive(anchor, slot < members);
        if (slot < members) awardMember(gang[slot], earned, panel, anchor);
    }
}

void settleUp(float earned) {
    openScreen();
    setText(GameUI::objUI, "txtStageCleared", translate(GameUI::isWin ? "STAGE CLEARED" : "YOUR GANG LOST"));
    awardContinue();
    awardGang(earned);
    awardMembers(earned);
    GameUI::saveRecord();
}

void countUp(float earned) {
    if (GameUI::prevXP < GameSave::instance().myXP) {
        if (GameUI::stateFrame % 25 == 1) Common::PlayForcedSound("xp1");
        GameUI::prevXP += kCountPerStep;
    }
    if (earned > GameUI::prevReward) GameUI::prevReward += kCountPerStep;
}

void showCounts() {
    const int level = GameSave::instance().myLevel;
    const float levelXP = static_cast<float>(GameUI::getMaxXP(std::max(level, 1)));
    const Object* screen = GameUI::objUI;
    setText(screen, "txtRewardMoney", to_string(std::lrint(GameUI::prevReward)));
    setText(screen, "txtRewardXP", to_string(std::lrint(GameUI::prevReward / levelXP * 100)) + "%");
    setText(screen, "txtGangLvl", translate("Gang") + " " + translate("Lv.") + to_string(level));
    setFill(screen, "imageganglevel2", GameUI::prevXP / levelXP);
    GameUI::updateCoinUI();
}

void awaitOK() {
    // Keyboard control is heard at once, controller control only from step 21, so an earlier press
    // on a controller does not close the screen.
    if (!GameUI::isKeyboardControl && !(GameUI::stateFrame > 20 && GameUI::isControllerControl)) return;
    GameUI::selectedButton = selectableOf(childOf(GameUI::objUI, "btnOK"));
    GameUI::focusSelectedButton();
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
}

}  // namespace

void stepResult() {
    const float earned = earnings();
    if (GameUI::stateFrame == 1) settleUp(earned);
    if (GameUI::stateFrame > 10) countUp(earned);
    showCounts();
    awaitOK();
}
