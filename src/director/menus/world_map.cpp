/*
 * Runs the world map, where the player picks a stage, a chapter or a shop. The first step clears
 * away the previous screen and rooms, opens the map, locks what the save has not reached and
 * places the focus. From then on the cursor follows `GameUI::selectedButton`, which the moves and
 * the confirm press share. Presses are read only once the menu has settled and no dialog is open.
 */
#include <algorithm>

#include "core/common.h"
#include "director/chapters.h"
#include "director/curtains.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"

using engine::Direction;
using engine::Selectable;

namespace {

constexpr Color kLockedStage{0.5f, 0.5f, 0.5f, 1};
constexpr Color kLockedChapter{1, 1, 1, 0.5f};

// Returns a reference into the save record in use, so assigning to it changes the player's
// progress.
int& unlockedStage() {
    return GameSave::instance().unlockedStageID[GameUI::saveRecordID];
}

std::string stageButton(int stage) {
    return "stage" + std::to_string(stage);
}

std::string latestStageButton() {
    return stageButton(std::min(unlockedStage(), GameUI::MAX_STAGE_ID));
}

void lock(const std::string& button, Color tint) {
    setTint(GameUI::objUI, button, tint);
    if (Selectable* control = controlNamed(button)) control->setEnabled(false);
}

// A chapter opens only once progress has passed its entry in `kChapterStages`: with an entry of 5,
// it is still locked at stage 5 and opens at stage 6.
void lockWhatLiesAhead() {
    for (int stage = GameUI::MAX_STAGE_ID; stage > unlockedStage(); --stage) lock(stageButton(stage), kLockedStage);
    // "story0", the opening, is always open.
    for (int chapter = 0; chapter < std::ssize(kChapterStages); ++chapter)
        if (unlockedStage() <= kChapterStages[chapter]) lock("story" + std::to_string(chapter + 1), kLockedChapter);
}

void dropIdleControllers() {
    // The idle time is compared as a frame number: a slot whose number already lies behind the
    // current frame has to join again.
    for (int slot = 0; slot < GameUI::kControllers; ++slot)
        if (GameUI::controllerIdleTime[slot] < Common::frameCount) GameUI::controllerJoined[slot] = false;
}

void takeOffBorrowedOutfit(GameSave& record) {
    const int worn = record.myOutfitID;
    // The upper bound is tested first, which keeps the lookup in `hasOutfit` within range.
    // Negative numbers are left as they are.
    if (worn >= GameUI::MAX_OUTFIT || (worn >= 0 && !record.hasOutfit[worn])) record.myOutfitID = -1;
}

/// Back from a shop, the focus is on the button that opened it.
void focusWhereLeft() {
    constexpr std::pair<int, const char*> kShops[] = {{GameUI::ST_OUTFITS, "btnOutfits"},
                                                      {GameUI::ST_WEAPONS, "btnWeapons"}};
    for (const auto& [shop, button] : kShops)
        if (GameUI::prevState == shop)
            if (Selectable* control = controlNamed(button)) GameUI::selectedButton = control;
}

void openWorldMap() {
    GameUI::isPaused = false;
    dropIdleControllers();
    closeScreen();
    discard(GameUI::objOverlay);
    GameUI::dialogID.clear();
    MapManager::removeRooms();
    Common::PlayMusic("bgmmap");
    Common::rndID = GameUI::mapTurn;
    CameraBound::checkPointID = 0;
    GameUI::stageID = std::min(unlockedStage(), GameUI::MAX_STAGE_ID);

    fadeInWhenMade();
    openCanvas("uiWorldMapLinear");
    GameUI::updateCoinUI();
    takeOffBorrowedOutfit(GameSave::instance());
    // Progress is raised to at least 1 before the locks and the focus are worked out from it, so
    // the first stage is open even on an empty record. Both look up buttons on the canvas, which
    // therefore has to be open by now.
    unlockedStage() = std::max(unlockedStage(), 1);
    lockWhatLiesAhead();
    GameUI::selectedButton = controlNamed(latestStageButton());
    focusWhereLeft();
}

void pulseCursor() {
    Object* cursor = childOf(GameUI::objUI, "missionCursor");
    if (!cursor || !GameUI::selectedButton) return;
    cursor->setActive(!nameOf(GameUI::selectedButton).starts_with("btn"));
    engine::centerOn(*cursor, GameUI::selectedButton->object());
    // The size swings between 0.94 and 1.06, about once in 21 steps.
    cursor->setLocalScale(kOne * (1 + 0.06f * std::sin(0.3f * GameUI::stateFrame)));
}

/// Where a move that runs into a locked stop leads instead.
std::string detour(Direction way) {
    if (way == Direction::Up) return nameOf(GameUI::selectedButton) == "btnWeapons" ? latestStageButton() : "btnSelect";
    return way == Direction::Left ? "btnOutfits" : "btnWeapons";
}

void moveAlongRoute() {
    const std::optional<Direction> way = pressedDirection();
    if (!way || !GameUI::selectedButton || !GameUI::objUI) return;
    Selectable* next = GameUI::selectedButton->nearest(*way, GameUI::objUI->getAllInChildren<Selectable>());
    // Only the nearest stop is tested for being locked; the detour is taken as it comes. With no
    // stop that way, the focus stays.
    if (next && !next->enabled()) next = controlNamed(detour(*way));
    if (!next) return;
    GameUI::selectedButton = next;
    if (const auto* menu = next->object().get<UICanvases>()) GameUI::currentMission = menu->mission;
}

}  // namespace

void stepWorldMap() {
    if (GameUI::stateFrame == 1) openWorldMap();
    pulseCursor();
    if (GameUI::stateFrame <= GameUI::kMenuSettleSteps || !GameUI::dialogID.empty()) return;
    if (leaveOnEscape() || leaveOnBack()) return;
    moveAlongRoute();
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
}
