/*
 * Runs a fight one step at a time. When stateFrame is 1, stepFight builds the HUD and clears the
 * last fight's bosses and bombs; after that it sees to letterbox, music, pausing, charges, dialogs
 * and crates in a fixed order. Delays are kept in GameUI and Wave as due values of
 * Common::frameCount. readPauseKeysUnderFlash is a second way to the pause check, for when
 * freezeTime is above zero.
 */
#include <algorithm>

#include "core/common.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/hud.h"
#include "director/overlay.h"
#include "director/state_blocks.h"
#include "director/virtual_sticks.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/wave.h"
#include "ui/widgets.h"
#include "world/pickup_weapon.h"
#include "world/player.h"
#include "world/template_slots.h"

namespace {

constexpr int kLoadingSteps = 15;
constexpr int kCrateInterval = 2400;
constexpr int kScoreInterval = 180;
/// Holding the attack button glows after the first count of steps, and is a charged attack after the second.
constexpr int kGlowSteps = 10, kChargedSteps = 20;
constexpr int kIdleWaitMaps[] = {1, 10, 11, 20, 23};

bool onCampaignMap() {
    return GameUI::mapID == GameUI::kCampaignMap;
}

/// The campaign map keeps its checkpoint from zone to zone and from one try to the next.
void resetZones() {
    // On the campaign map zones start afresh only in ST_READY with no checkpoint reached;
    // elsewhere each set-up resets them.
    if (onCampaignMap() && (GameUI::state != GameUI::ST_READY || CameraBound::checkPointID != 0)) return;
    CameraBound::checkPointID = CameraBound::currentBoundID = 0;
    MapManager::defaultSpawnPos = MapManager::checkPointPos = {};
    if (CameraBound::current) CameraBound::bounds = {{}, {10, 10, 10}};
    if (onCampaignMap() && GameUI::stageID >= 2 && GameUI::stageID <= 5)
        CameraBound::checkPointID = static_cast<float>(GameUI::stageID);
}

void setUpFight() {
    GameUI::showLoading();
    GameUI::joySize = fullStickSize() * GameUI::btnScale;
    discard(GameUI::objBG);
    discard(GameUI::objUI);
    Wave::blockWaveFrame = Common::frameCount + 120;
    buildHud();
    resetZones();
    PickupWeapon::bombList.clear();
    GameUI::stageDamage = 0;
    // getBossMaxHP never lowers this value, so without the reset a weaker boss would start with a
    // bar partly empty.
    GameUI::maxBossHP = 0;
    GameUI::bossList.clear();
    // The first crate falls due 600 to 3599 frames from now on the campaign map, 1000 to 3399
    // elsewhere.
    GameUI::crateFrame = Common::frameCount + (onCampaignMap() ? Common::Rnd(3000) + 600 : Common::Rnd(2400) + 1000);
}

void updateLetterboxAndHud() {
    const bool isWalkIn = GameUI::state == GameUI::ST_READY && onCampaignMap() && GameUI::freezePlayerFrame != 0;
    if (isWalkIn && GameUI::stateFrame == 60) showLetterbox();
    // While the players are frozen the bars stay and the gauges are left alone.
    if (GameUI::freezePlayerFrame >= Common::frameCount) return;
    // Waiting for the clip to end keeps each step from restarting it; once the bars are off,
    // hideLetterbox finds no animation and does nothing.
    if (!isLetterboxMoving()) hideLetterbox();
    updateHudGauges();
}

void startMusicWhenDue() {
    // The exact match starts the tune once instead of restarting it on every later frame.
    if (Common::frameCount == GameUI::playMusicFrame && CameraBound::current)
        Common::PlayMusic(GameUI::getBGM(GameUI::mapID, CameraBound::currentBoundID));
}

void pauseOnKeys() {
    // Online the fight runs on behind the open menu, whose own check must see the press that closes it.
    if (GameUI::isPaused) return;
    const bool pressed = (GameUI::isControllerControl && GameUI::getButtonDownAny("PAUSE", 0)) || escapeRequested();
    if (pressed && clickNamed("btnPause")) GameUI::blockButtonCount = 30;
}

void showChargeGlow(Player& fighter) {
    // One glow is cloned per hold and then moved along; if cloning gives nothing, the next step
    // tries again.
    if (!fighter.objCharge) {
        fighter.objCharge = engine::clone(fxTemplate(kFxCharge), fighter.object().position());
        if (!fighter.objCharge) return;
        fighter.objCharge->setParent(&fighter.object());
    }
    fighter.objCharge->setPosition(fighter.pos + Vec3{0, 1.5f, -1});
}

void trackCharge(Player& fighter) {
    const int slot = fighter.controllerID;
    if (slot < 0 || slot >= GameUI::MAX_JOY) return;
    if (fighter.kPressA > kGlowSteps) {
        GameUI::chargeFrame[slot] = fighter.kPressA;
        return showChargeGlow(fighter);
    }
    discard(fighter.objCharge);
    // A hold of 25 steps leaves 25 here on release and stamps the next frame; clearing it prevents
    // a second stamp. A hold of 15 stamps nothing.
    if (GameUI::chargeFrame[slot] > kChargedSteps) {
        GameUI::chargeFrame[slot] = 0;
        GameUI::releaseChargeFrame[slot] = Common::frameCount + 1;
    }
}

void trackCharges() {
    for (GameObj* placed : GameUI::playerList)
        if (Player* fighter = placed && !placed->isAI ? placed->as<Player>() : nullptr) trackCharge(*fighter);
}

void giveWayToDialog() {
    if (!GameUI::objUI) return;
    // Renewed each step, so waves wait until shortly after the overlay has gone.
    if (GameUI::objOverlay) Wave::blockWaveFrame = Common::frameCount + 2;
    GameUI::setActive(GameUI::objUI, !GameUI::objOverlay);
}

void dropCrateWhenDue() {
    if (Common::frameCount < GameUI::crateFrame || GameUI::isBombStage || GameUI::isMulti) return;
    // Counted from the due frame, not the present one: due at 1000 but dropped at 1003, the next
    // is still due at 3400.
    GameUI::crateFrame += kCrateInterval;
    GameUI::spawnCrate();
}

void followScreenSize() {
    const float width = static_cast<float>(engine::screenWidth());
    // On the first step oldWidth may date from before this fight, so the width is only recorded.
    if (GameUI::stateFrame >= 2 && width != GameUI::gameUI->oldWidth) parkSticks();
    GameUI::gameUI->oldWidth = width;
}

}  // namespace

void stepFight() {
    if (GameUI::stateFrame == 1) setUpFight();
    GameUI::hasIdleWait = std::ranges::count(kIdleWaitMaps, GameUI::mapID) > 0;
    updateLetterboxAndHud();
    startMusicWhenDue();
    pauseOnKeys();
    trackCharges();
    giveWayToDialog();
    dropCrateWhenDue();
    followScreenSize();
    GameUI::mousePressFrame0 = engine::mouseHeld() ? GameUI::mousePressFrame0 + 1 : 0;
    // Sends at frames 10, 190, 370 and so on.
    if (Common::frameCount % kScoreInterval == 10) Common::sendScore();
    if (GameUI::stateFrame == kLoadingSteps) GameUI::hideLoading();
}

void readPauseKeysUnderFlash() {
    const bool isFighting = GameUI::state == GameUI::ST_GAME || GameUI::state == GameUI::ST_READY;
    if (isFighting && GameUI::stateFrame >= 1 && GameUI::freezeTime > 0) pauseOnKeys();
}

void GameUI::spawnCrate() {
    constexpr std::size_t kCandidates = 10;
    constexpr Vec3 kDropHeight{0, 12, 0};
    // Starting with the spawn point keeps the list from being empty, so Rnd gets at least 1 even
    // with no active character; up to nine characters join it.
    std::vector<Vec3> points{MapManager::defaultSpawnPos};
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && !obj.isIdle && points.size() < kCandidates)
            points.push_back(obj.object().position() + kDropHeight);
    const Vec3 point = points[Common::Rnd(static_cast<int>(points.size()))];
    Object* crate = engine::clone(spawnListTemplate(kSpawnCrate), point);
    if (crate && MapManager::rootRoom) crate->setParent(MapManager::rootRoom);
}
