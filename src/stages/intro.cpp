/*
 * Runs the opening of a stage as a counter: step 1 holds the players at their start while the clip
 * plays, `finish` moves it to 2, and the walk-in then advances by itself until it resets to 0.
 * Positions are worked out from the step number, so nothing accumulates between steps.
 */
#include "stages/intro.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/animation.h"
#include "stages/camera_bound.h"
#include "world/player.h"

namespace {

constexpr std::string_view kClip = "introanim";
constexpr int kLastStep = 101;

struct Leg {
    int first, last;
    float yaw;
    Vec3 stride;
};
// The first leg's 47 steps add 0.47 to x and -3.76 to z, the second's 49 add 1.96 to x. Steps 50
// and 100 belong to neither.
constexpr Leg kWalkIn[] = {{3, 49, 110, {0.01f, 0, -0.08f}}, {51, 99, 90, {0.04f, 0, 0}}};

Vec3 startOffset(int index) {
    // Fighter 0 starts at x -2.3, fighter 1 at -4.5 and fighter 2 at -3.7.
    return {0.8f * static_cast<float>(index) - 2.3f - (index == 0 ? 0.f : 3.f), 0, 7};
}

/// How far the walk-in has taken a fighter from its start by this step of it.
Vec3 walkedBy(int frameCount) {
    Vec3 walked;
    // The clamp makes a coming leg count 0 and a finished one its full length: step 10 gives 8
    // strides of the first leg and none of the second.
    for (const Leg& leg : kWalkIn)
        walked += leg.stride * static_cast<float>(std::clamp(frameCount - leg.first + 1, 0, leg.last - leg.first + 1));
    return walked;
}

}  // namespace

void Intro::onStart() {
    // The clip plays only in a single-player game without deaths or a checkpoint. Otherwise it is
    // put at its end and stopped, which also keeps `onStep` from freezing the AI.
    if (!GameUI::isMulti && GameUI::myDeath <= 0 && CameraBound::checkPointID <= 0) return;
    if (Animation* animation = object().get<Animation>()) {
        animation->play(kClip);
        animation->setNormalizedTime(kClip, 1);
        animation->setSpeed(kClip, 0);
    }
    frameCount = 0;
    GameUI::playMusicFrame = Common::frameCount + 30;
}

void Intro::onStep() {
    // The freezes reach two frames ahead and are renewed on each step, so they run out once the
    // renewal stops.
    const int held = Common::frameCount + 2;
    const Animation* animation = object().get<Animation>();
    if (animation && animation->normalizedTime(kClip) < 0.9f) GameUI::freezeAIFrame = held;
    if (frameCount <= 0) return;

    GameUI::setActive(GameUI::objUI, false);
    GameUI::playMusicFrame = GameUI::freezePlayerFrame = held;
    for (int index = 0; index < std::ssize(GameUI::playerList); ++index) {
        GameObj* obj = GameUI::playerList[index];
        if (Player* fighter = obj ? obj->as<Player>() : nullptr) walkIn(*fighter, index);
    }

    if (frameCount >= kLastStep) {
        frameCount = 0;
        GameUI::setActive(GameUI::objUI, true);
    }
    // Step 1 does not advance here; it waits for `finish`.
    if (frameCount >= 2) ++frameCount;
}

void Intro::walkIn(Player& fighter, int index) const {
    const Vec3 start = object().position() + startOffset(index);
    // Repeated on every step of the clip, which pins the fighters to their start.
    if (frameCount == 1) {
        fighter.object().setEulerAngles({0, 140, 0});
        fighter.moveTo(start);
        fighter.doAnim(fighter.walkAnim, 0);
    }
    if (frameCount == 2) fighter.doAnim(fighter.walkAnim, 0.7f);
    for (const Leg& leg : kWalkIn) {
        if (frameCount < leg.first || frameCount > leg.last) continue;
        fighter.object().setEulerAngles({0, leg.yaw, 0});
        // Measured from the start, not from where the fighter stands: a partner walks on its own meanwhile, and
        // would take itself back behind the fence that the walk-in carries everyone through.
        const Vec3 walked = start + walkedBy(frameCount);
        fighter.moveTo({walked.x, fighter.pos.y, walked.z});
    }
}
