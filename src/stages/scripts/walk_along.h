#pragma once

#include <span>
#include <string_view>

#include "core/engine.h"

class CameraBound;
class Player;

/// A cut-scene that stops the players' side, speaks a line, walks them in formation and hands the fight back.
struct WalkAlong {
    struct Waypoint {
        int step;
        /// From the anchor.
        Vec3 offset;
        /// The steps that the walk there would take; it goes on at that pace until the next waypoint.
        int leg;
        /// The fighters are put at its height at once.
        bool snapsHeight = false;
    };

    /// The walk clip plays at this speed over these steps.
    struct Gait {
        int first, last;
        float speed;
    };

    struct Line {
        int step;
        /// Empty for the selected character.
        std::string_view speaker;
        std::string_view term;
    };

    int stopStep, endStep;
    Line line;
    /// What the waypoints are measured from, read at each of them.
    Vec3 (*anchor)(const CameraBound&);
    std::span<const Waypoint> waypoints;
    std::span<const Gait> gaits;
    /// Moves the whole formation along x.
    float formationShift = 0;
    /// What else happens to each fighter, on every step and before it moves.
    void (*direct)(const CameraBound&, Player&) = nullptr;
    /// Whether the zone that the fighters arrive in starts its own script.
    bool startsNextScript = true;

    /// One step, by the zone's `stateFrame`.
    void play(CameraBound& zone) const;
};
