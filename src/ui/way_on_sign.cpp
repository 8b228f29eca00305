/*
 * Decides at each step whether to show the left arrow, the right arrow or neither. findWay looks
 * through the living enemies for a direction, and onStep shows it once the calm has lasted more
 * than kCalmSteps steps.
 */
#include "ui/way_on_sign.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/wave.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr int kCalmSteps = 75;
/// A sleeper nearer than this wakes by itself.
constexpr float kWakeReach = 5;

enum class Way { None, Left, Right };

bool isFreeToWalkOn() {
    return GameUI::state == GameUI::ST_GAME && GameUI::mapID != GameUI::kHighwayMap &&
           GameUI::freezePlayerFrame < Common::frameCount;
}

Way findWay(const Player& player) {
    bool isAhead = false, isLeftBehind = false;
    for (const GameObj& enemy : MapManager::objectMap) {
        if (!enemy.isChar || enemy.hp <= 0 || enemy.teamID < kFirstEnemyTeam) continue;
        // One enemy awake or in an active wave settles it, whatever direction the others gave.
        if (!enemy.isIdle || (enemy.wave && enemy.wave->isActive)) return Way::None;
        const float gap = enemy.pos.x - player.pos.x;
        // Enemies without a wave in the current camera bound are worth going back for; others
        // behind are ignored.
        const bool locksZone = !enemy.wave && enemy.camBound.get() == CameraBound::current.get();
        isAhead |= gap > kWakeReach;
        isLeftBehind |= locksZone && gap < -kWakeReach;
    }
    // Left wins when both apply. For a player at x 20, such a sleeper at 12 gives a gap of -8 and
    // so Left, while one at 23 is within reach and adds nothing.
    return isLeftBehind ? Way::Left : isAhead ? Way::Right : Way::None;
}

}  // namespace

void WayOnSign::onStep() {
    const Way way = Player::player && isFreeToWalkOn() ? findWay(*Player::player) : Way::None;
    // A change from one side to the other keeps the count, so the sign can switch at once.
    calmSteps_ = way == Way::None ? 0 : calmSteps_ + 1;
    GameUI::setActive(left, way == Way::Left && calmSteps_ > kCalmSteps);
    GameUI::setActive(right, way == Way::Right && calmSteps_ > kCalmSteps);
}
