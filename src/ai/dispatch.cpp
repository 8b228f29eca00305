/*
 * Runs one AI step for a fighter. A game that is over freezes it on the spot; otherwise doAI
 * restores any frozen clip, picks a new target when one is due, and looks the fighter's state up
 * in kBranches to run the script or routine listed there. The table is walked once from top to
 * bottom, so a state set by one branch can be picked up by a later one in the same step. A state
 * with no entry does nothing here.
 */
#include "ai/routines/routines.h"
#include "ai/states.h"
#include "core/common.h"
#include "director/game_ui.h"

namespace ai {
namespace {

constexpr int kRetargetPeriod = 30;

// dispatch tests routine first and calls script when it is null, so the two helpers below each
// fill one pointer and leave the other null.
struct Branch {
    int state;
    /// One of these two.
    void (*script)(Player&);
    const Profile* routine;
    /// When it changes the state, a later branch for the new one runs in the same step: a fighter walks as it lands.
    bool handsOver;
};

constexpr bool kHandsOver = true;

constexpr Branch script(int state, void (*step)(Player&), bool handsOver = false) {
    return {state, step, nullptr, handsOver};
}
constexpr Branch routine(int state, const Profile& profile, bool handsOver = false) {
    return {state, nullptr, &profile, handsOver};
}

using State = ObjectStates;

// Order matters for branches that hand over. doRumbleEntrance switches to AI_DOUBLEJUMPFORWARD,
// which is listed further down, so doDoubleJump runs in that same step; listed above it, the jump
// would begin a step later.
constexpr Branch kBranches[] = {
    script(State::AIIDLE, doSleep, kHandsOver),
    script(State::AI_RUMBLEINTRO, doRumbleEntrance, kHandsOver),
    script(State::AI_BIKE, doRide),
    script(State::AI_AIRCOMBO, doAirMove, kHandsOver),
    script(State::AI_AIRGESTURE, doAirMove, kHandsOver),
    script(State::AI_AIRSUPER, doAirMove, kHandsOver),
    script(State::AI_SHORTJUMP, doJump, kHandsOver),
    script(State::AIJUMP, doJump, kHandsOver),
    script(State::AIJUMPFORWARD, doJump, kHandsOver),
    script(State::AI_SOMERSAULT, doSomersault, kHandsOver),
    script(State::AIDOUBLEJUMP, doDoubleJump, kHandsOver),
    script(State::AI_DOUBLEJUMPFORWARD, doDoubleJump, kHandsOver),
    script(State::AI_GRAB, doGrab),
    script(State::AIROLL, doRoll, kHandsOver),
    routine(State::AI_CARRY, kCarrier),
    routine(State::AIWALK, kWalker),
    routine(State::AI_TRASHVIGILANTE, kVigilante),
    routine(State::AI_TRASHJUMPER, kWeakJumper),
    routine(State::AI_TRASHSHOOTER, kWeakShooter),
    routine(State::AIBVULCRUX, kBvulcrux),
    routine(State::AI_BROCK, kBrock),
    routine(State::AI_BERFA, kBerfa),
    routine(State::AI_MACABRE, kMacabre),
    script(State::AI_EAGLEWAIT, doEagleWait),
    script(State::AI_EAGLEINTRO, doEagleEntrance, kHandsOver),
    routine(State::AI_EAGLE, kEagle),
    routine(State::AI_MIDSHOOTER, kMidShooter),
    routine(State::AI_RAVEN, kRaven, kHandsOver),
    routine(State::AI_RAVEN_PHASE2, kRavenSecondPhase),
    routine(State::AI_BEARWOLF, kBearwolf),
    routine(State::AI_LORD, kLord),
    routine(State::AI_MIDBOSS, kMidBoss),
    routine(State::AI_MIDJUMPER, kMidJumper),
    routine(State::AI_NAMELESS, kNameless),
    routine(State::AI_SHMEENIS, kShmeenis),
    routine(State::AI_HANGER, kHanger),
    routine(State::AI_JACOB, kJacob),
    routine(State::AI_MESSENGER, kMessenger),
    routine(State::AI_ENVOY, kEnvoy),
    routine(State::AI_CRUSHINATOR, kCrushinator),
    script(State::AI_SMITHINTRO, doSmithEntrance, kHandsOver),
    routine(State::AI_SMITH, kSmith),
};

void dispatch(Player& self, float depthGap) {
    for (const Branch& branch : kBranches) {
        if (branch.state != self.state) continue;
        if (branch.routine)
            fight(self, *branch.routine, depthGap);
        else
            branch.script(self);
        // A branch that left the state alone ends the step, and so does one that may not hand
        // over: doEagleWait can switch to AI_EAGLE, yet kEagle waits for the next step.
        if (!branch.handsOver || self.state == branch.state) return;
    }
}

}  // namespace
}  // namespace ai

void Player::doAI() {
    if (!item) return;
    const float depthGap = targetObj ? std::fabs(targetObj->pos.z - pos.z) : 0;
    if (GameUI::state == GameUI::ST_GAMEOVER) {
        vel = {};
        // Saved on the first frozen step only, so that later ones cannot overwrite the speed to
        // return to.
        if (!aiFrozenClip) aiFrozenClip = {animName, animSpeed};
        setAnimSpeed(animName, 0);
        return;
    }
    // A clip frozen by the continue screen goes on with the fight: many an action ends only when its clip does.
    if (aiFrozenClip) {
        // A clip that has changed in the meantime keeps its own speed; the saved one is dropped
        // either way.
        if (aiFrozenClip->first == animName) setAnimSpeed(animName, aiFrozenClip->second);
        aiFrozenClip.reset();
    }
    const bool isDueToRetarget =
        ai::every(ai::kRetargetPeriod, *this) || Common::frameCount == GameUI::freezeAIFrame + 1;
    if (isDueToRetarget && ai::mayRetarget(*this)) ai::retarget(*this);
    ai::dispatch(*this, depthGap);
}
