/*
 * Handles the title screen's buttons. Play, Multi and Training set the mode flags in GameUI and
 * then change the state; character select later reads those flags to decide where its own buttons
 * lead. The remaining handlers open options, login, store, achievements, save transfer or links.
 */
#include "core/common.h"
#include "director/menus/menu_screen.h"
#include "online/servers.h"
#include "platform/device.h"
#include "platform/games_service.h"
#include "platform/localisation.h"
#include "platform/settings.h"
#include "saves/game_save.h"
#include "saves/progression.h"
#include "ui/ui_canvases.h"

namespace {

void playStartSounds() {
    playClick();
    Common::PlayForcedSound("btnstart");
}

}  // namespace

void UICanvases::btnPlay() {
    playStartSounds();
    GameSave& record = GameSave::instance();
    GameUI::isPaused = GameUI::isMulti = false;
    record.playCount = addClamped(record.playCount, 1);
    closeScreen();
    // A returning player picks a stage on the world map. A first game skips it: the campaign map
    // is set here, and btnSelect then leads to the opening story.
    if (!isFirstPlay()) return GameUI::setState(GameUI::ST_WORLDMAP);
    GameUI::mapID = GameUI::kCampaignMap;
    GameUI::setState(GameUI::ST_SELECT);
}

void UICanvases::btnMulti() {
    doMulti(true);
}

void UICanvases::doMulti(bool isValidSwitchOnlineMember) {
    // Comes before the checks, so the loading screen is gone even when the player is turned away.
    GameUI::hideLoading();
    // Turned away without a message; btnMulti passes true and so passes this check.
    if (!isValidSwitchOnlineMember) return;
    // Nothing has been changed yet, so the player stays on the title with the dialog over it.
    if (!isInternetReachable()) return GameUI::showDialog("paul", engine::translate("ConnectToInternet"));
    playClick();
    closeScreen();
    GameUI::saveRecordID = 1;
    GameUI::isMulti = true;
    GameUI::setState(GameUI::ST_SELECT);
}

void UICanvases::btnTraining() {
    playStartSounds();
    // Makes btnSelect go straight to ST_READY and btnBackSelect return to the title.
    GameUI::isTraining = true;
    GameUI::mapID = GameUI::kTrainingMap;
    GameUI::stageID = 1;
    // emplace returns the new mission, whose reward is zeroed in the same statement.
    GameUI::currentMission.emplace(1).reward = 0;
    GameUI::updateDiff();
    // As in btnOutfit, -1 stands for no outfit.
    GameUI::teamOutfit = {-1, -1};
    GameUI::mySkinID = GameUI::getCharID(gangLeader());
    // With no fighter chosen so far, the first one becomes the whole gang, replacing the saved
    // list.
    if (!GameUI::myItem) {
        GameUI::myItem.emplace(kFirstFighter);
        GameSave::instance().equipListChar = {kFirstFighter};
    }
    GameUI::setState(GameUI::ST_SELECT);
}

void UICanvases::btnOptions() {
    GameUI::setState(GameUI::ST_OPTIONS);
}

void UICanvases::btnUpgrade() {
    btnStore();
}

void UICanvases::btnLogin() {
    playClick();
    GameUI::setState(GameUI::ST_LOGIN);
}

void UICanvases::btnAchievement() {
    Common::PlayForcedSound("click");
    engine::showAchievements();
}

void UICanvases::btnLoad() {
    cloneNamed("uiTransferLoad");
}

void UICanvases::btnSave() {
    cloneNamed("uiTransferSave");
}

void UICanvases::closeSyncData() {
    GameUI::hideLoadingGamedata();
}

void UICanvases::btnNewBrawlvane() {
    OpenURL(engine::settingText("links.game"));
}

void UICanvases::btnMoreGames() {
    // On other build targets the button does nothing.
    const Common::BuildTarget target = Common::GetBuildTarget();
    if (target == Common::BuildTarget::DELLMORE) OpenURL(engine::settingText("links.otherGame"));
    if (target == Common::BuildTarget::QUENBYGAMES) OpenURL(engine::settingText("links.maker"));
}

// The link buttons above all pass through here, with addresses taken from the settings.
void UICanvases::OpenURL(const std::string& url) {
    engine::openLink(url);
}

void UICanvases::btnShareNative() {
    Common::shareVideo();
}

void UICanvases::btnPlayLastClipwhirlRecording() {
    GameUI::CustomLog("playLastRecording");
}
