#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "director/hud.h"
#include "director/overlay.h"
#include "director/placement.h"
#include "online/tandor_menu.h"
#include "platform/clock.h"
#include "stages/map_manager.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

/// No boss is beaten and no game is lost this early in a stage.
constexpr int kOpeningSteps = 300;
constexpr int kRespawnSteps = 900;

bool isAlive(const GameObj* obj) {
    return obj && obj->hp > 0;
}

/// A foe the gang can fight: awake and standing. A prop that a foe threw keeps the foe's team, and it is nobody to
/// fight.
bool isFoeAwake() {
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.isEnemy && !obj.isIdle && isAlive(&obj)) return true;
    return false;
}

float healthInPlay() {
    float health = 0;
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && isAlive(&obj)) health += obj.hp;
    return health;
}

/// Whether nobody has been hurt or healed for this long. Called on every event of a leaderless fight, and with
/// `isLeaderless` false while the gang has its leader.
bool hasStoodStill(bool isLeaderless) {
    constexpr int kStandstillSteps = 600;
    static float health = -1;
    static int since = 0;
    const float now = isLeaderless ? healthInPlay() : -1;
    if (now != health || Common::frameCount < since) {
        health = now;
        since = Common::frameCount;
    }
    return isLeaderless && Common::frameCount - since > kStandstillSteps;
}

/// Followers fight on without their leader but never walk on, so with nobody left to fight the stage would stand
/// still, and so it would where they and the foes still standing cannot reach each other.
bool isGangStranded() {
    const auto isLeader = [](const GameObj* fighter) { return isAlive(fighter) && !fighter->isAI; };
    const bool isLeaderless = !GameUI::isMulti && std::ranges::none_of(GameUI::playerList, isLeader);
    const bool hasStoodStillLong = hasStoodStill(isLeaderless);
    return isLeaderless && ((GameUI::bossList.empty() && !isFoeAwake()) || hasStoodStillLong);
}

/// A rumble's entrants come one after another, the next once those standing have little health left between them. A
/// blow, or a peer's word, that fells them all in one step leaves nobody standing until the next one comes, and that is
/// no win.
bool hasEntrantsToCome() {
    return GameUI::isRumble && GameUI::waveID < GameUI::maxWaveID;
}

void declareStageClear() {
    GameUI::setState(GameUI::ST_STAGECLEAR);
    Common::sendStageClear();
}

}  // namespace

bool seesStageWon() {
    const bool bossesAreDown = !GameUI::bossList.empty() && GameUI::getBossHP() <= 0;
    const bool oneTeamStands = (GameUI::isFFA || GameUI::isRumble) && MapManager::getTeamCount() <= 1;
    return (bossesAreDown || oneTeamStands) && !hasEntrantsToCome();
}

int countLivingSide() {
    if (isGangStranded()) return 0;
    const bool onlyHumans = GameUI::mapID == GameUI::kCampaignMap;
    int living = 0;
    if (!GameUI::isMulti)
        for (const GameObj* fighter : GameUI::playerList)
            living += isAlive(fighter) && (onlyHumans ? fighter->isHuman : fighter->teamID == kPlayersTeam);
    for (const engine::NetPlayer& player : TandorMenu::playerList)
        living += isAlive(MapManager::objectMap.find("p" + std::to_string(player.actorNumber)));
    return living;
}

void applyBossRule() {
    if (GameUI::bossList.empty()) return hideBossBar();
    if (GameUI::state == GameUI::ST_STAGECLEAR || GameUI::stateFrame <= kOpeningSteps) return;
    if (GameUI::getBossHP() <= 0 && !hasEntrantsToCome()) declareStageClear();
    showBossBar();
}

void applyLastTeamRule() {
    const int teams = MapManager::getTeamCount();
    const bool oneIsLeft = teams == 1 && teams < GameUI::prevTeamCount && !hasEntrantsToCome();
    if (oneIsLeft && GameUI::state != GameUI::ST_STAGECLEAR && MapManager::getMemberCount(TandorMenu::mySeatID()) >= 1)
        declareStageClear();
    GameUI::prevTeamCount = teams;
}

void enterOwnScore() {
    const int seat = TandorMenu::mySeatID();
    if (!GameUI::bossList.empty() || seat < 0 || seat >= std::ssize(GameUI::playerDamage)) return;
    GameUI::playerDamage[seat] = static_cast<int>(std::ceil(GameUI::myDamage));
    GameUI::playerDeath[seat] = GameUI::myDeath;
}

void applyRespawnRule() {
    if (!GameUI::isMulti || Player::player) return;
    const int stepsLeft = std::max(0, GameUI::playerDieFrame + kRespawnSteps - Common::frameCount);
    drawRespawnCounter(stepsLeft);
    if (stepsLeft < engine::kStepsPerSecond && placeOwnFighter(180)) announceOwnFighter();
}

void applyGameOverRule(int livingSide) {
    const bool decides = !GameUI::isMulti || engine::network().isMasterClient();
    if (GameUI::stateFrame <= kOpeningSteps || livingSide > 0 || !decides) return;
    GameUI::setState(GameUI::ST_GAMEOVER);
    Common::sendGameOver();
}
