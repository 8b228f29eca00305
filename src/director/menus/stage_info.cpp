/*
 * Introduces the chosen stage before its fight: who waits there, which map it is on and by what
 * rules it is fought. The first step opens the canvas and fills it from the current mission. Later
 * steps only keep the focus on the fight button and read the presses that confirm or leave.
 */
#include <algorithm>

#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "platform/localisation.h"

namespace {

constexpr int kPortraits = 5;
constexpr std::string_view kMapPrefix = "rookwyne";
constexpr const char* kCampaignThumbnails[] = {"uimapstation", "uimapsubway", "uimaptrain", "uimapmountain",
                                               "uimapoffice"};

// Here `stops` is a set of characters, not a word: "12" cuts at the first 1 or 2, whichever comes
// sooner. Text with none of them comes back whole.
std::string upTo(const std::string& text, const char* stops) {
    return text.substr(0, text.find_first_of(stops));
}

// The first portrait takes its picture from `bossMapName`, the others from their own entry up to
// the underscore. Entries after the fifth get no portrait.
void showOpponents(const Mission& mission) {
    for (int i = 0; i < kPortraits; ++i) {
        const std::string portrait = "imageuienemy" + std::to_string(i);
        const bool isUsed = i < std::ssize(mission.charList);
        showChild(GameUI::objUI, portrait, isUsed);
        if (isUsed)
            setSprite(GameUI::objUI, portrait,
                      "uichar" + (i == 0 ? mission.bossMapName : upTo(mission.charList[i], "_")));
    }
}

std::string thumbnail() {
    const int stage = GameUI::stageID;
    if (GameUI::mapID == GameUI::kCampaignMap && stage >= 1 && stage <= std::ssize(kCampaignThumbnails))
        return kCampaignThumbnails[stage - 1];
    // Variants of a map share its picture.
    return "uimap" + upTo(GameUI::getMapURL(GameUI::mapID).erase(0, kMapPrefix.size()), "12");
}

std::string fightRules(const Mission& mission) {
    // The order decides when several flags are set: a rumble that is also a mob fight reads
    // RUMBLE.
    if (GameUI::isRumble) return engine::translate("RUMBLE");
    if (mission.isMob) return engine::translate("MOB FIGHT");
    if (GameUI::is1V1) return engine::translate("1 ON 1 DUEL");
    if (GameUI::isBombStage) return engine::translate("BOMB ZONE");
    if (GameUI::isFFA) return engine::translate("FREE FOR ALL");
    return GameUI::is2dMap(GameUI::mapID) ? engine::translate("PLATFORM FIGHT") : "";
}

void openStageInfo() {
    flash();
    openCanvas("uiWorldMapOverlay");
    GameUI::initStage();
    // With no mission the canvas stays open as it was made, with nothing filled in.
    if (!GameUI::currentMission) return;
    const Mission& mission = *GameUI::currentMission;
    showOpponents(mission);
    setSprite(GameUI::objUI, "imageuiworldmapthumb", thumbnail());
    setText(GameUI::objUI, "txtEnemyName", mission.name);
    setText(GameUI::objUI, "txtMapName", GameUI::getMapName(mission.mapID));
    setText(GameUI::objUI, "txtFightRules", fightRules(mission));
}

}  // namespace

void stepStageInfo() {
    if (GameUI::stateFrame == 1) openStageInfo();
    keepFocus("btnFight");
    GameUI::doControllerUI();
    // That may have taken the press and left the screen.
    if (GameUI::state != GameUI::ST_WORLDMAPOVERLAY || leaveOnBack() || leaveOnEscape()) return;
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
}
