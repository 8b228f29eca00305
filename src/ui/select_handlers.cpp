/*
 * Handles the buttons of character select: picking the gang, going on or back, drafting, trying
 * and buying fighters. The gang is the save's equipListChar, which btnChar edits, while
 * GameUI::myItem follows the fighter last tapped until takeGangLeader sets it back to the leader.
 * The buy buttons just post a message for other code to act on.
 */
#include <algorithm>

#include "core/common.h"
#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "director/menus/select_cursors.h"
#include "saves/game_save.h"
#include "ui/ui_canvases.h"

namespace {

/// Puts the fighter first, sending the last members home until its stars fit.
void addToGang(std::vector<std::string>& roster, const std::string& fighter) {
    // With a limit of 6 and a fighter of 2 stars, room is 4. A gang of 3 + 2 stars is over it, so
    // the last member goes and 3 remain. A fighter above the limit empties the gang and still
    // joins.
    const int room = GameUI::getMaxStarCount() - Item(fighter).starCount;
    for (countGangStars(); GameUI::equippedStarCount > room && !roster.empty(); countGangStars()) roster.pop_back();
    roster.insert(roster.begin(), fighter);
}

void endTrial(GameSave& record, int charID) {
    record.charStatus[charID] = GameSave::kLocked;
    record.charLevel[charID] = 1;
    GameUI::saveRecord();
    GameUI::setState(GameUI::ST_BUYCHAR);
}

// The last fighter tapped may be unowned or just removed, so both ways out of the screen call
// this.
void takeGangLeader() {
    GameUI::myItem.emplace(gangLeader());
    GameUI::mySkinID = GameUI::getCharID(gangLeader());
}

void closeAnyPopup() {
    GameUI::removeOverlay();
    // Any count above 0 makes escapeRequested refuse the Escape key.
    GameUI::blockButtonCount = 3;
    suspendCursors();
}

}  // namespace

void UICanvases::btnChar(const std::string& charName) {
    playClick();
    GameSave& record = GameSave::instance();
    std::vector<std::string>& roster = record.equipListChar;
    const std::string fighter = "char" + charName;
    const int charID = GameUI::getCharID(fighter);
    GameUI::myItem.emplace(fighter);
    // Emptying the gang first also means that tapping an owned fighter again keeps it, since the
    // erase below finds nothing.
    if (fightsAlone()) roster.clear();
    // A trial with no tries left goes to the buying state instead of joining the gang.
    if (record.charStatus[charID] == GameSave::kOnTrial && record.charTryCount[charID] < 1)
        return endTrial(record, charID);

    // Must come before the roster changes, or a fighter who is leaving would be announced.
    if (std::ranges::count(roster, fighter) == 0) Common::PlaySound(fighter + "name");
    // Tapping toggles membership: erase returns 0 when the fighter was absent, and then it joins.
    // One below kOwned is displayed without joining.
    if (record.charStatus[charID] >= GameSave::kOwned && std::erase(roster, fighter) == 0) addToGang(roster, fighter);
    updateCharDisplay(fighter);
    GameUI::updateCoolDownUI();
}

void UICanvases::btnSelect() {
    playClick();
    if (GameUI::isLocalCoop()) gatherLocalPlayers();
    GameUI::showLoading();
    closeScreen();
    GameUI::isPaused = false;
    takeGangLeader();
    // The loading screen stays up on this path; the lobby and the story take it down below.
    if (GameUI::isTraining || (!GameUI::isMulti && !isFirstPlay())) return GameUI::setState(GameUI::ST_READY);
    if (!GameUI::isMulti) {
        GameUI::mapID = GameUI::kCampaignMap;
        // An online game may have left a later stage chosen.
        GameUI::stageID = std::min(GameUI::stageID, 1);
        GameUI::dialogID = "opening";
    }
    GameUI::setState(GameUI::isMulti ? GameUI::ST_LOBBY : GameUI::ST_STORY0);
    GameUI::hideLoading();
}

void UICanvases::btnBackSelect() {
    playClick();
    takeGangLeader();
    if (GameUI::isMulti) closeScreen();
    // The world map is the way back just for an offline game that did not come here from the
    // title.
    const bool toTitle = GameUI::isTraining || GameUI::isMulti || GameUI::prevState == GameUI::ST_TITLE;
    GameUI::setState(toTitle ? GameUI::ST_TITLE : GameUI::ST_WORLDMAP);
}

void UICanvases::btnDraft() {
    // A second finger in the same frame must not pay again.
    if (GameUI::state == GameUI::ST_DRAFT) return;
    playClick();
    // Comes before the setOverlay below, because removeOverlay would hide the new popup and
    // because the controls must be enabled again to be recorded.
    closeAnyPopup();
    int& coins = GameSave::instance().myCoin;
    // Coins equal to the cost are enough and leave 0.
    if (coins < GameUI::getDraftCost()) {
        GameUI::setOverlay(object().find("popupwhoops"), "btnOK");
        GameUI::msgBoxStatus = mail::kDraftWhoops;
        return;
    }
    coins -= GameUI::getDraftCost();
    // The payment is saved before the draft begins.
    GameUI::saveRecord();
    GameUI::setState(GameUI::ST_DRAFT);
}

void UICanvases::btnDraftCancel() {
    closeAnyPopup();
    clickAndPost(mail::kDraftCancel);
}

void UICanvases::btnCancelWhoopsMoreCoins() {
    Common::PlayForcedSound("click");
    GameUI::msgBoxStatus.clear();
    GameUI::setState(GameUI::ST_STORE);
    closeScreen();
}

void UICanvases::openTrialPopup() {
    btnCharTry();
    GameUI::setOverlay(object().find("popuptry"), "btnWatch");
}

void UICanvases::btnCharTry() {
    clickAndPost(mail::kTryChar);
}

// Trial and purchase share one cancel message, so its handler has to serve both.
void UICanvases::btnCharTryCancel() {
    btnCharBuyCancel();
}

void UICanvases::btnCharsTryConfirm() {
    clickAndPost(mail::kTryCharConfirm);
}

void UICanvases::btnCharBuy() {
    clickAndPost(mail::kBuyChar);
}

void UICanvases::btnCharBuyCancel() {
    clickAndPost(mail::kBuyCharCancel);
}

void UICanvases::btnCharsBuyConfirm() {
    clickAndPost(mail::kBuyCharConfirm);
}
