#pragma once

#include <optional>
#include <span>

#include "ai/move_rule.h"

namespace ai {

constexpr float kGravity = -0.01f;

/// What a fighter does on the first step of every return to its routine, besides raising its guard.
struct Entry {
    /// Its actions come back to this routine whatever it started with.
    bool becomesDefault = false;
    /// The prop that it made its entrance on goes out of sight.
    bool sinksLink = false;
    bool showsSelf = false;
    void (*extra)(Player&) = nullptr;
};

/// What sets the rank and file apart from their betters.
struct Manner {
    /// Leaves the stage when its target is beyond the character's range.
    bool leavesWhenFar = false;
    bool resyncs = false;
    bool claimsFlanks = false;
    bool slowsOnArrival = true;
    /// Its vertical speed while it stands.
    float groundHold = 0;
    /// It keeps at least this far from a target that is down.
    int backOff = 5;
    bool backsOffFromThrown = false;
    int steerPeriod = 20;
    /// Keeps to a detour that the navigation has chosen.
    bool keepsDetours = true;
};

/// `nearest` plus a draw below `spread`, from the stream that peers do not share.
struct Distance {
    int nearest = 0, spread = 0;
    bool fractional = false;
};

/// The chances of these two come from the stage's difficulty when they are left out.
struct Closing {
    std::optional<float> chance;
    /// How far to the side of the target's lane it comes in.
    float depth = 0.3f;
    float pace = 1.5f;
    bool onlyIfNearest = false;
};

struct Circling {
    std::optional<float> chance;
    float pace = 1.5f;
};

/// How a fighter chooses where to stand. Paces multiply the character's walking speed.
struct Plan {
    float pace = 1;
    Distance distance;
    std::optional<Distance> sideViewDistance;
    /// Takes one step of its walk clip at a fixed speed with each plan.
    bool strides = false;
    Closing closing;
    Circling circling;
};

struct Profile;

/// One step of walking. True when the fighter is still in its routine and faces a live target.
bool walk(Player& self, const Profile& profile);

/// A fighting routine.
struct Profile {
    bool (*step)(Player&, const Profile&) = walk;
    Entry entry;
    Manner manner;
    Plan plan;
    /// Takes `dirX` from its target before every decision.
    bool turnsToDecide = false;
    std::span<const MoveRule> moves;
};

/// Every peer walks the fighter; now and then one of them chooses a move.
void fight(Player& self, const Profile& profile, float depthGap);

// The stages of `walk`, for the routines that put them together differently.

void enterRoutine(Player& self, const Entry& entry);
void playWalkClip(Player& self);
/// Leaving, resyncing and standing firm. False when the fighter has left.
bool keepPlace(Player& self, const Manner& manner);
/// All of `walk` from the look at its target on.
bool pursue(Player& self, const Profile& profile);
void walkToTargetPos(Player& self);
void faceTarget(Player& self);

/// The first object that the stage linked to the fighter, or null.
Object* linkOf(const Player& self);
GameObj* linkedPropOf(const Player& self);
void setVisible(Player& self, bool visible);

}  // namespace ai
