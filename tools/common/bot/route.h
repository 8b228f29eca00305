#pragma once

#include <deque>

#include "tools/common/bot/terrain.h"

/// One piece of a route: how to get from where the last one ended to `to`.
struct Leg {
    enum class Kind { Walk, Drop, Jump, Climb };

    Kind kind = Kind::Walk;
    Vec3 to;
    /// A jump's step at which to jump again; 0 for a single jump.
    int secondJump = 0;
    /// What `to` lies on, and where that was when the route was planned.
    Ref<Object> carrier;
    Vec3 carrierWas;

    /// `to`, moved along with a moving platform.
    Vec3 target() const { return carrier ? to + carrier->position() - carrierWas : to; }
};

struct Traveller {
    Vec3 position;
    /// In units a step.
    float walkSpeed, jumpSpeed, jumpGravity;
    /// In a side-view section: depth neither changes nor counts.
    bool keepsLane;
    /// How far the camera lets it go.
    float minX, maxX;
};

struct Route {
    std::deque<Leg> legs;
    /// Otherwise it ends as near to the goal as one can get.
    bool arrives = false;
};

/// How far the point lies outside the box.
float distanceTo(const Bounds& goal, Vec3 point, bool ignoresDepth);

/// The quickest way on foot, by jumps and up ladders into the goal's box.
Route planRoute(const Terrain& terrain, const Traveller& traveller, const Bounds& goal);
