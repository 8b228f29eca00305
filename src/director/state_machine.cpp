/*
 * Runs the director's state machine: `onStep` samples the input, hands the step to the one block
 * listed for the current state, and then runs the ready and fight blocks where they apply.
 * `setState` records the state being left, sets `stateFrame` to 0 and clears away leftovers such
 * as slowed time, an open overlay or the letterbox. As `onStep` raises `stateFrame` before it runs
 * a block, a block entered in an earlier step first sees 1, the value on which the story blocks do
 * their opening work.
 */
#include <algorithm>

#include "core/common.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/state_blocks.h"
#include "online/menu_states.h"
#include "online/tandor_menu.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "saves/google_play_save_manager.h"
#include "stages/my_camera.h"
#include "ui/widgets.h"

using engine::Key;

namespace {

/// A controller counts as present for this long after it last let go of a button.
constexpr int kPresenceSteps = 1800;

// Both ends belong to the range, so a single state is a range whose ends are equal.
struct StateBlock {
    int first, last;
    void (*run)();

    constexpr StateBlock(int from, int to, void (*block)()) : first(from), last(to), run(block) {}
    constexpr StateBlock(int state, void (*block)()) : StateBlock(state, state, block) {}
};

// The search stops at the first match, so an entry that overlaps an earlier one would not run for
// the states they share. The comic's range is tied to `kChapters`: `ST_STORY0 + 7` gives index 7 -
// 2 = 5, its last entry. Ready and fight are missing because `onStep` calls them itself.
constexpr StateBlock kStateBlocks[] = {
    {GameUI::ST_STORY0, stepOpeningStrip},
    {GameUI::ST_STORY0 + 1, stepIntroScene},
    {GameUI::ST_STORY0 + 2, GameUI::ST_STORY0 + 7, stepComicChapter},
    {GameUI::ST_TITLE, stepTitle},
    {GameUI::ST_STORE, stepStore},
    {GameUI::ST_DRAFT, stepDraft},
    {GameUI::ST_RESULT, stepResult},
    {GameUI::ST_OPTIONS, stepOptions},
    {GameUI::ST_OUTFITS, stepOutfits},
    {GameUI::ST_WEAPONS, stepWeapons},
    {GameUI::ST_WORLDMAPOVERLAY, stepStageInfo},
    {GameUI::ST_WORLDMAP, stepWorldMap},
    {GameUI::ST_BUYCHAR, stepBuyChar},
    {GameUI::ST_SELECT, stepSelect},
    {GameUI::ST_MULTI, stepMultiMenu},
    {GameUI::ST_LOBBY, stepLobby},
    {GameUI::ST_GAMEOVER, stepGameOver},
    {GameUI::ST_STAGECLEAR, GameUI::doStageClear},
};

// Escape alone does not count as a keyboard. If a play key goes down in the same step, the
// keyboard wins, because it is tested first.
void noteInputMode() {
    constexpr Key kPlayKeys[] = {Key::N, Key::Space,  Key::A,  Key::M,    Key::B,    Key::X,
                                 Key::Y, Key::Return, Key::Up, Key::Down, Key::Left, Key::Right};
    if (std::ranges::any_of(kPlayKeys, engine::keyWentDown)) {
        GameUI::isKeyboardControl = true;
        GameUI::isEscapeOnly = false;
    }
    if (engine::keyWentDown(Key::Escape) && !GameUI::isKeyboardControl) GameUI::isEscapeOnly = true;
}

void sampleDevices() {
    const Vec2 pointer = engine::mousePosition();
    GameUI::mousePos = {pointer.x, pointer.y, 0};
    GameUI::isTouchControl = engine::isTouchDevice();
    // Stores a deadline, not a duration: a button let go at frame 1000 gives 2800.
    for (int slot = 0; slot < GameUI::kControllers; ++slot)
        if (engine::anyActionWentUp(slot)) GameUI::controllerIdleTime[slot] = Common::frameCount + kPresenceSteps;
}

void runStateBlock() {
    const int state = GameUI::state;
    // `stateFrame` is still 0 here if the state was changed earlier in this same step; the
    // selection then waits for the next one.
    if (state == GameUI::ST_SELECT && GameUI::stateFrame < 1) return;
    for (const StateBlock& block : kStateBlocks)
        if (state >= block.first && state <= block.last) return block.run();
}

void resetCamera() {
    if (!MyCamera::myCamera) return;
    if (auto* camera = MyCamera::myCamera->object().getInChildren<engine::Camera>()) camera->setEnabled(true);
    for (const Object* paper : MyCamera::myCamera->wallPaper)
        if (auto* renderer = paper ? paper->get<SpriteRenderer>() : nullptr) renderer->setEnabled(false);
}

/// The super freeze and the slow motion of a clear are ended by the stage itself, so they must not outlast it.
void restoreTime(bool wasInStage) {
    // `state` is already the new one here, so the caller has to pass in what held before. Going
    // from a clear back into the fight takes the second branch, which leaves a time scale of 0
    // alone.
    if (wasInStage && !GameUI::isInStage()) {
        GameUI::freezeTime = 0;
        engine::setTimeScale(1);
    } else if (GameUI::prevState == GameUI::ST_STAGECLEAR && engine::timeScale() > 0) {
        engine::setTimeScale(1);
    }
}

/// Only the title answers its dialog, only the game over its continue screen, and only the states of a lost connection
/// their report: left open, they would never close, and a report left over a fight would hold up its waves for good.
void closeOrphanedOverlay() {
    constexpr int kOwners[] = {GameUI::ST_TITLE, GameUI::ST_GAMEOVER, GameUI::ST_DISCONNECTLOBBY,
                               GameUI::ST_DISCONNECT};
    // Goes by `prevState`, so it works only after `setState` has recorded it.
    if (std::ranges::find(kOwners, GameUI::prevState) == std::end(kOwners)) return;
    discard(GameUI::objOverlay);
    if (GameUI::prevState == GameUI::ST_GAMEOVER) GameUI::msgBoxStatus.clear();
}

}  // namespace

bool GameUI::isInStage() {
    return state == ST_READY || state == ST_GAME || state == ST_GAMEOVER || state == ST_STAGECLEAR;
}

void GameUI::setState(int newState) {
    engine::log("state: " + std::to_string(state) + " newState: " + std::to_string(newState));
    // Must be read before `state` is overwritten. A restart counts as part of the stage here
    // although `isInStage` leaves it out, so going from a restart to the map still restores time
    // and hides the loading indicator.
    const bool wasInStage = isInStage() || state == ST_RESTARTING;
    prevState = state;
    state = newState;
    stateFrame = 0;
    restoreTime(wasInStage);
    // A stage hides its loading indicator only after its first steps.
    if (wasInStage && !isInStage()) hideLoading();
    closeOrphanedOverlay();
    resetCamera();
    hideLetterbox();
    if (GooglePlaySaveManager::isSignedIn && (state == ST_WORLDMAP || state == ST_TITLE)) {
        engine::log("setState loadSnapshot");
        engine::loadSnapshot(GooglePlaySaveManager::kSnapshotName);
    }
    // States can change while no director object exists, hence the test.
    if (gameUI) setActive(gameUI->objGripwell, state != ST_READY || isControllerControl);
}

void GameUI::onStep() {
    noteInputMode();
    ++durationFrames;
    ++stateFrame;
    sampleDevices();
    stepConnectionStates();
    // Cleared just before the block runs, so that only this step's block can cut the step short.
    isStepOver = false;
    runStateBlock();
    if (isStepOver) return;
    // A block that has just switched to ready gets `stepReady` in the same step, with `stateFrame`
    // at 0; the fight joins in one step later.
    if (state == ST_READY) stepReady();
    if (stateFrame >= 1 && (state == ST_GAME || state == ST_READY)) stepFight();
}

void GameUI::onPause(bool paused) {
    if (isMulti) TandorMenu::Disconnect();
    if (!paused) return Common::CancelAllNotification();
    // Leaving the application in mid-fight presses the pause button by name, and only if that
    // works are buttons blocked.
    if (state == ST_GAME && clickNamed("btnPause")) blockButtonCount = 30;
    durationFrames = winCount = loseCount = 0;
}
