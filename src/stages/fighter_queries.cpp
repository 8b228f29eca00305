/*
 * Answers questions about the fighters in `MapManager::objectMap`: who is nearest, how many stand,
 * and who belongs to a zone. The searches share `findLowest` and most counts share `countLiving`,
 * each given its own test. `nuke` and `ActivateInBound` walk the same registry but change the
 * fighters they match. Results are computed afresh on each call, so a caller pays for a full walk.
 */
#include <bitset>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/log.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "world/player.h"
#include "world/weapon.h"

namespace {

constexpr int kFirstEnemyTeam = 20;
constexpr int kTeamLimit = 30;
// Also the cut-off: a candidate scoring this much or more is not found at all.
constexpr float kOutOfReach = 99999;
/// How much nearer the local player seems, and so does a fighter for each of these spans that it has gone unhurt.
constexpr float kAttention = 2;
// The spans add up: a fighter unhurt for 700 frames has passed two of them and seems 4 nearer.
constexpr int kUnhurtSpans[] = {300, 600, 900};

template <class Test>
int countLiving(Test test) {
    int count = 0;
    for (const GameObj& obj : MapManager::objectMap) count += obj.hp > 0 && test(obj);
    return count;
}

/// The candidate of the lowest score; of equals, the one registered first.
template <class Test, class Score>
GameObj* findLowest(Test isCandidate, Score scoreOf) {
    GameObj* best = nullptr;
    float bestScore = kOutOfReach;
    for (GameObj& other : MapManager::objectMap) {
        if (!isCandidate(other)) continue;
        const float score = scoreOf(other);
        if (score >= bestScore) continue;
        best = &other;
        bestScore = score;
    }
    return best;
}

// Teams of 0 and below are nobody's target. The relation is one-sided, as the team of `obj` itself
// is only compared.
bool isOpposed(const GameObj& obj, const GameObj& other) {
    return other.teamID != obj.teamID && other.teamID > 0;
}

float distance(const GameObj& obj, const GameObj& other) {
    return Common::getDist3(obj.object().position(), other.object().position());
}

// A null zone matches the enemies that have no zone. Those with a `wave` are left out, so they
// count neither as present nor as idle in it.
bool holdsZone(const GameObj& obj, const CameraBound* zone) {
    return obj.teamID >= kFirstEnemyTeam && obj.camBound.get() == zone && !obj.wave;
}

}  // namespace

GameObj* MapManager::getClosestEnemy(const GameObj* obj, const GameObj* passOver) {
    if (!obj) return nullptr;
    const auto isEnemy = [&](GameObj& other) {
        return &other != passOver && isOpposed(*obj, other) && other.hp > 0 && other.isChar && !other.isIdle &&
               !other.isFireball && other.as<Character>();
    };
    // The local player at distance 10, unhurt for over 900 frames, scores 10 - 2 - 6 = 2 and is
    // chosen over a freshly hurt fighter at distance 3. The score only ranks and may be negative.
    return findLowest(isEnemy, [&](const GameObj& other) {
        float score = distance(*obj, other);
        if (&other == Player::player) score -= kAttention;
        for (int span : kUnhurtSpans)
            if (Common::frameCount - other.hurtFrame > span) score -= kAttention;
        return score;
    });
}

// Distance alone decides here, and health is not asked for.
GameObj* MapManager::getClosestFireball(const GameObj* obj) {
    if (!obj) return nullptr;
    return findLowest([&](GameObj& other) { return other.isFireball && isOpposed(*obj, other) && other.as<Weapon>(); },
                      [&](const GameObj& other) { return distance(*obj, other); });
}

void MapManager::nuke(int teamID, bool isSend) {
    for (GameObj& obj : objectMap) {
        const bool canDie = obj.hp > 0 && obj.dieState >= 1 && !obj.isIdle && obj.state != obj.introState;
        if (!canDie || (obj.teamID != teamID && !obj.isAI)) continue;
        // Added before the health is zeroed, since the damage credited is what the fighter had
        // left.
        GameUI::stageDamage += obj.hp;
        obj.hp = 0;
        obj.setState(obj.dieState);
        if (isSend) obj.sendAction();
    }
}

// Counts teams, not fighters: two of team 1 and one of team 20 give 2. The range check also keeps
// `set` within the bitset, which would throw beyond it.
int MapManager::getTeamCount() {
    std::bitset<kTeamLimit> standing;
    for (const GameObj& obj : objectMap)
        if (obj.hp > 0 && obj.teamID >= 1 && obj.teamID < kTeamLimit) standing.set(obj.teamID);
    return static_cast<int>(standing.count());
}

int MapManager::getMemberCount(int teamID) {
    return countLiving([&](const GameObj& obj) { return obj.teamID == teamID; });
}

// Unlike the zone counts, this takes in every zone and the enemies with a `wave`.
int MapManager::getActiveEnemy() {
    return countLiving([](const GameObj& obj) { return obj.teamID >= kFirstEnemyTeam && !obj.isIdle; });
}

int MapManager::getEnemyCountInBound(const CameraBound* camBound) {
    return countLiving([&](const GameObj& obj) { return holdsZone(obj, camBound); });
}

int MapManager::getIdleCountInBound(const CameraBound* camBound) {
    return countLiving([&](const GameObj& obj) { return obj.isIdle && holdsZone(obj, camBound); });
}

// Uses the same conditions as `getIdleCountInBound`, so it wakes exactly the fighters counted
// there. Change the two together.
void MapManager::ActivateInBound(const CameraBound* camBound) {
    for (GameObj& obj : objectMap) {
        if (!obj.isIdle || obj.hp <= 0 || !holdsZone(obj, camBound)) continue;
        engine::log("ActivateInBound " + obj.name() + std::to_string(obj.teamID));
        obj.setState(obj.defaultState);
        obj.isIdle = false;
    }
}
