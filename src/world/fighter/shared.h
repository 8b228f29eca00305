#pragma once

#include "world/player.h"

// What several of the fighter's files need.

/// A fighter's stick. Its angle stays where it last pointed after it is let go.
struct Stick {
    /// In radians: 0 is up, and a quarter turn is right.
    float angle = 0;
    bool isPushed = false;

    static Stick of(const GameObj& fighter);

    float right() const;
    float up() const;
    bool pointsDown() const { return up() <= -0.3f; }
};

/// The node that held weapons hang from.
constexpr const char* kRightElbow = "body/rightarm/rightelbow";
/// The name of every held model.
constexpr const char* kHeldModel = "weaponLoaded";

/// Plays one of the three takes of a cue, such as "swoosh2".
void playTake(const char* cue);

/// Enters a state that this peer has decided on, and tells the others.
void decide(Player& fighter, int state);

/// Keeps the other peers' copy of the local player moving like it: at once on a change of pace, else now and then.
void reportWalk(Player& fighter, int state, float threshold = 0.03f);

/// Gives the body a shorter box, until the next state change.
void tuckBody(Player& fighter, float centerY);

/// Gives up the flanks that it holds on its target.
void releaseFlanks(Player& fighter);

/// What the fighter has grabbed or carries; null when that is gone.
GameObj* heldObject(const Player& fighter);

/// Holds the fighter in the part of the stage that the camera shows, and brings partners left behind along.
void keepInWindow(Player& fighter);

void turnAtOnce(Player& fighter);
void sampleButtons(Player& fighter);
void triggerSpecialMoves(Player& fighter);
