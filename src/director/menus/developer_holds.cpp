/*
 * Turns long presses into changes of the saved record. The button holds are measured from the
 * frame on which the press began, while the screen holds are counted up step by step in the
 * director's own fields. Either way the action fires when the count equals its limit, and it ends
 * in flashAndSave, so a white screen tells that the record was written. The two button profiles
 * share startOver for the part they have in common.
 */
#include "director/menus/developer_holds.h"

#include "core/common.h"
#include "director/developer.h"
#include "director/menus/menu_screen.h"
#include "platform/input.h"
#include "saves/game_save.h"
#include "saves/vaultkeep.h"
#include "ui/ui_canvases.h"

namespace {

constexpr int kButtonHoldSteps = 300;
constexpr int kScreenHoldSteps = 1800;

bool isDeveloper() {
    return hasDeveloperName("developer.menuPrefix");
}

// The equality makes this true on a single frame: a press begun on frame 1000 completes on frame
// 1300 and not again on 1301. A pressStep of zero or less counts as no press, and the developer's
// name is looked up last, when the rest already holds.
bool completesHold(int pressStep) {
    return GameUI::isCheat && pressStep > 0 && Common::frameCount - pressStep == kButtonHoldSteps && isDeveloper();
}

void flashAndSave() {
    GameUI::opacityWhite = 1;
    GameUI::saveRecord();
}

// Saves at its end, so a caller must set its own fields before the call, or they miss that save.
void startOver(GameSave& record) {
    record.hasOutfit.fill(false);
    record.weaponLevel.fill(0);
    record.charLevel.fill(1);
    record.charStatus.fill(GameSave::kLocked);
    // Must follow the fill above, which would lock these three again.
    for (const int charID : {3, 4, 7}) record.charStatus[charID] = GameSave::kOwned;
    record.hasFirstChallenge = false;
    record.myLevel = 1;
    record.myXP = 0;
    record.nextStoryPercent = 20;
    record.equipListChar = {kFirstFighter};
    Common::rndID = record.mapRndID = Common::RndReal(Common::kRandomTableSize);
    GameUI::nextFFA = GameUI::nextRumble = GameUI::nextChallenge = GameUI::nextBombs = 0;
    GameUI::mapTurn = GameUI::nextGangID = 0;
    GameUI::nextMapID = 4;
    GameUI::mapSheetID = 1;
    flashAndSave();
}

void applyResetProfile(GameSave& record) {
    Common::PlayForcedSound("laugh");
    Vaultkeep::DeleteAll();
    record.hasRated = record.beatCampaign = record.isFullUnlock = false;
    record.unlockedStageID.fill(0);
    record.myContinue = 3;
    record.myCoin = 150;
    record.myOutfitID = -1;
    GameUI::dialogID = "mapIntro";
    GameUI::stageID = 1;
    startOver(record);
}

void applyTestProfile(GameSave& record) {
    Common::PlayForcedSound("charrickydeath");
    record.hasMusic = record.beatCampaign = true;
    record.unlockedStageID.fill(20);
    record.myContinue = 0;
    record.myCoin = 2000;
    startOver(record);
}

void eraseExperience(GameSave& record) {
    record.charLevel.fill(1);
    record.charXP.fill(0);
    record.playCount = 0;
    record.hasRated = record.isFullUnlock = false;
    flashAndSave();
}

enum class Area { Outside, Center, Band };

Area areaOf(Vec2 point) {
    // The limits themselves lie outside the narrower area: x = 300 is Outside, and (480, 300) is
    // Band while (480, 301) is Center. Band is thus the part above and below the centre, within
    // the same columns.
    if (point.x <= 300 || point.x >= 660) return Area::Outside;
    return point.y > 300 && point.y < 600 ? Area::Center : Area::Band;
}

bool isPressed(Area area) {
    // The mouse and the first touch are tried in turn, and further fingers are ignored.
    if (engine::mouseHeld() && areaOf({GameUI::mousePos.x, GameUI::mousePos.y}) == area) return true;
    return !engine::touches().empty() && areaOf(engine::touches().front().position) == area;
}

}  // namespace

void readDeveloperButtonHolds() {
    if (completesHold(UICanvases::pressPlayFrame)) applyResetProfile(GameSave::instance());
    if (completesHold(UICanvases::pressMultiFrame)) applyTestProfile(GameSave::instance());
}

void readDeveloperScreenHolds(GameUI& director) {
    // One step without a press in the area starts the count again, and so does sliding from the
    // centre to the band. The count runs on past the limit, so a hold acts once however long it
    // lasts.
    director.cheatPress = isPressed(Area::Center) ? director.cheatPress + 1 : 0;
    director.erasePress = isPressed(Area::Band) ? director.erasePress + 1 : 0;
    if (director.cheatPress == kScreenHoldSteps && isDeveloper()) flashAndSave();
    if (director.erasePress == kScreenHoldSteps && isDeveloper()) eraseExperience(GameSave::instance());
}
