#include "tools/common/move_trial.h"

#include "core/common.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "stages/props/areas.h"
#include "tools/common/game_run.h"
#include "tools/common/training_room.h"

namespace {

using S = ObjectStates;
using Button = Pad::Button;
using enum Move::Stance;

constexpr Move kMoves[] = {
    {"attack", S::S_ATTACK, &GameObj::attackAnim, Button::A},
    {"low attack", S::S_LOWATTACK, &GameObj::lowAttackAnim, Button::A, Crouching},
    {"jump kick", S::S_JUMPATTACK, &GameObj::jumpAnim, Button::A, Airborne},
    {"combo", S::S_COMBO, &GameObj::comboAnim, Button::X, Standing, &Item::hasCombo},
    {"charge", S::S_CHARGE, &GameObj::chargeAnim, Button::A, Standing, &Item::hasCharge},
    {"gesture", S::S_GESTURE, &GameObj::gestureAnim, Button::Y, Standing, &Item::hasGesture},
    {"super", S::S_SUPER, &GameObj::superAnim, Button::Y, Standing, &Item::hasSuper},
    {"air combo", S::S_AIRCOMBO, &GameObj::airComboAnim, Button::X, Airborne, &Item::hasAirCombo},
    {"air super", S::S_AIRSUPER, &GameObj::airSuperAnim, Button::Y, Airborne, &Item::hasAirSuper},
};

/// Long enough for the punch that the press begins with to be over.
constexpr int kChargeFrames = 70;
/// A jump kick is thrown on the way down, the other air moves near the top.
constexpr int kFramesToKick = 26, kFramesToAirMove = 14;
constexpr int kLongestStart = 20;
constexpr int kLongestMove = 900;
/// For what the move has launched to arrive.
constexpr int kAftermathFrames = 130;
constexpr float kDodgeDistance = 1.5f;
constexpr int kDodgeInvSteps = 10;

/// A gauge that is full at the start of a move has been filled by play; the longest fills in under a minute.
constexpr int kLongestFill = 4000;
/// Any layer that fighters touch and that is not scenery: the side view is a trigger that they walk into.
constexpr int kZoneLayer = 20;

/// Whether the move takes a full gauge, and which one.
float Player::*gaugeOf(const Move& move) {
    if (move.state == S::S_SUPER || move.state == S::S_AIRSUPER) return &Player::chargeRatioY;
    if (move.state == S::S_COMBO || move.state == S::S_AIRCOMBO) return &Player::chargeRatioX;
    return nullptr;
}

/// Plays on until the gauge that the move spends is full, as the bar shows it. A gesture wants the super's bar
/// short of full, as it is after entering the room.
void playUntilReady(Pad& pad, Player& hero, const Move& move) {
    float Player::*gauge = gaugeOf(move);
    if (!gauge) return;
    for (int frame = 0; frame < kLongestFill && hero.*gauge < 1; ++frame) {
        pad.send();
        runFrames();
    }
}

/// A side view around the fighter, which it walks into as it would on a map: only there can it crouch.
Object* enterSideView(Player& hero) {
    Object& area = engine::createObject("sideview");
    area.layer = kZoneLayer;
    area.setPosition(hero.pos);
    BoxCollider& box = area.add<BoxCollider>();
    box.isTrigger = true;
    box.size = {40, 30, 12};
    area.add<AreaPlatformer>();
    runFrames(2);
    return &area;
}

/// Watches one performance, a frame at a time.
class Performance {
public:
    Performance(Pad& pad, Player& hero, const Move& move) : pad_(pad), hero_(&hero), move_(move) {}

    /// Whatever comes before the move's own button: crouching, jumping, or holding the charge.
    void leadIn() {
        if (move_.stance == Crouching) wait(5);
        if (move_.stance == Airborne) {
            pad_.hold(Button::B);
            wait(move_.state == S::S_JUMPATTACK ? kFramesToKick : kFramesToAirMove);
        }
    }

    void holdCharge() {
        for (int frame = 0; frame < kChargeFrames; ++frame) {
            pad_.hold(Button::A);
            wait(1);
        }
    }

    Trial perform(Player& target, std::string shotPath) {
        target_ = &target;
        shotPath_ = std::move(shotPath);
        lastHP_ = target.hp;
        const float health = hero_->hp, height = hero_->object().localScale().y;
        const float startX = hero_->pos.x;

        if (move_.state != S::S_CHARGE) pad_.hold(move_.button);
        trial_.started = waitFor([&] { return hero_->state == move_.state; }, kLongestStart);
        if (!trial_.started) return trial_;
        const int firstStep = Common::frameCount;
        trial_.ended = waitFor([&] { return isAtRest(); }, kLongestMove);
        trial_.steps = Common::frameCount - firstStep;
        const bool evaded = invulnerableSteps_ >= kDodgeInvSteps || std::abs(hero_->pos.x - startX) > kDodgeDistance;
        wait(kAftermathFrames);

        trial_.keptHold = target_ && target_->state == S::S_GRABBED;
        if (evaded && move_.flag && !usedHitBox_ && hero_->spawnID == 0) trial_.effect = "dodges";
        if (hero_->hp > health) trial_.effect = "heals";
        if (hero_->object().localScale().y > height) trial_.effect = "grows";
        if (hasSummoned()) trial_.effect = "summons";
        return trial_;
    }

private:
    bool isAtRest() const { return hero_->state == S::S_STAND || hero_->state == S::S_CRAWL; }

    bool hasSummoned() const {
        for (GameObj& obj : MapManager::objectMap)
            if (obj.as<Player>() && &obj != hero_.get() && obj.teamID == hero_->teamID) return true;
        return false;
    }

    void observe() {
        if (!target_) return;
        usedHitBox_ |= hero_->areaAttackFrame > 0;
        invulnerableSteps_ += hero_->invFrame >= Common::frameCount;
        trial_.grabbed |= target_->state == S::S_GRABBED;
        if (target_->hp >= lastHP_) return;
        trial_.damage += lastHP_ - target_->hp;
        lastHP_ = target_->hp;
        if (++trial_.hits == 1 && !shotPath_.empty()) shoot(shotPath_);
    }

    void wait(int frames) {
        waitFor([] { return false; }, frames);
    }

    bool waitFor(const std::function<bool()>& isDone, int frames) {
        for (; frames > 0 && !isDone(); --frames) {
            if (move_.stance == Crouching && !trial_.ended) pad_.push(0, -1);
            pad_.send();
            runFrames();
            observe();
        }
        return isDone();
    }

    Pad& pad_;
    Ref<Player> hero_, target_;
    const Move& move_;
    std::string shotPath_;
    Trial trial_;
    float lastHP_ = 0;
    int invulnerableSteps_ = 0;
    bool usedHitBox_ = false;
};

}  // namespace

std::span<const Move> allMoves() {
    return kMoves;
}

Trial tryMove(Pad& pad, const std::string& fighter, const Move& move, float distance, const std::string& shotPath) {
    Player& hero = enterTrainingRoom(fighter);
    const std::unique_ptr<Object, void (*)(Object*)> sideView(move.stance == Crouching ? enterSideView(hero) : nullptr,
                                                              engine::destroy);
    playUntilReady(pad, hero, move);
    Performance performance(pad, hero, move);
    // The target steps up only afterwards, or the punch that begins a charge would drive it off.
    if (move.state == S::S_CHARGE) performance.holdCharge();
    Player& target = placeTarget(distance);
    performance.leadIn();
    return performance.perform(target, shotPath);
}
