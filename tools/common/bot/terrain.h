#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/engine.h"

struct View;

/// A place to stand, and the object that carries it.
struct Floor {
    float y;
    Object* carrier;
    /// In a side-view section, the depth to which whoever comes down here is drawn.
    std::optional<float> laneZ;
};

/// What a fighter would meet on one upright line.
struct Column {
    struct Span {
        float bottom, top;
    };

    /// Highest first.
    std::vector<Floor> floors;
    /// Both widened by a fighter's girth.
    std::vector<Span> solids, pits;
    float deepestDrop = 1e9f;

    /// Whether a fighter with its feet at `y`, who can step over `stepUp`, is in something.
    bool blocks(float y, float stepUp) const;
    /// Where a fighter let go at `y` comes to rest; nothing for a pit, the void or the inside of a wall.
    std::optional<Floor> landing(float y) const;
    /// Where a fighter who walks in at `y` stands, unless that takes a fall.
    std::optional<Floor> footing(float y) const;
};

/// The solid scenery, pits and ladders around a point, as they are at one moment.
class Terrain {
public:
    static constexpr float kFighterHeight = 1;
    static constexpr float kStepUp = 0.95f;
    static constexpr float kDeepestDrop = 8;

    struct LadderShape {
        Bounds box;
        float originY;
    };

    Terrain() = default;
    /// What the map holds within 45 along the street of a point: the scenery, the invisible walls and the pit
    /// triggers.
    explicit Terrain(Vec3 around);
    /// What a player sees of the ground on a screen whose middle is at `middle`, with no pit triggers, no invisible
    /// walls but the `felt` ones and no lanes: a fall deeper than `kDeepestDrop` counts as one into a pit. Given
    /// `notDecks`, it is a side view, where a deck drawn a little behind or before the lane is one to land on, but
    /// near the places in it (along the street, the deck's top and its depth) where a fighter came down through it.
    /// `notDecks` has to outlast it. A deck that moves is where `seen` showed it, moved on as it was seen to move for
    /// as long ago as that was, and one that `seen` did not show is not there; with no `seen` yet, it is where it is.
    static Terrain inSight(Vec3 middle, const std::vector<Bounds>& felt, const std::vector<Vec3>* notDecks,
                           const View* seen = nullptr);

    Column columnAt(float x, float z) const;
    const std::vector<LadderShape>& ladders() const { return ladders_; }
    /// Where a straight walk ends, when it needs neither a jump nor a fall.
    std::optional<Vec3> walk(Vec3 from, Vec3 to) const;
    /// In a side view, the decks off the lane at depth `z` that a point well inside lies over: the point on each one's
    /// top, at its depth.
    std::vector<Vec3> decksAt(float x, float z) const;

private:
    struct Box {
        /// From the world into the cube from -1 to 1.
        engine::Affine toUnit;
        Vec3 extents;
        Bounds bounds;
        Ref<Object> owner;

        std::optional<Column::Span> cut(float x, float z, float margin) const;
    };

    Terrain(Vec3 around, float radius, bool seesPitTriggers, const std::vector<Bounds>* felt, const View* seen);
    void addLaneFloors(Column& column, const Box& lane, float x, float z) const;
    bool isDeck(const Box& box, float z) const;
    void addDecks(Column& column, float x, float z) const;

    std::vector<Box> solids_, pits_, lanes_;
    std::vector<LadderShape> ladders_;
    bool seesPitTriggers_ = true;
    /// Set in a side view: a copy, since the navigator adds to its own and surveys again when it does.
    std::optional<std::vector<Vec3>> notDecks_;
};

/// The invisible walls round the ground, as a player finds them: by walking into them. A fighter pushed on that does
/// not move, with nothing that is drawn in its way, stands at a wall, which is remembered for that street from then
/// on. One that the fighter is later seen to stand in was felt wrongly, and is forgotten.
class FeltWalls {
public:
    /// One step of the fighter's.
    struct Step {
        Vec3 feet;
        /// What the stick pushed, each -1, 0 or 1, with right and deeper positive.
        int right = 0, deeper = 0;
        /// Free to walk, on the ground and in no move.
        bool isWalking = false;
    };

    /// The stick answers so many steps late, and a fighter held for so many more has met something.
    static constexpr int kLag = 2, kHeldSteps = 4;
    /// How far along a wall one feeling of it reaches, either way.
    static constexpr float kAlong = 1;

    /// Once a step. `isExplained` tells whether something that is drawn holds the fighter from going the way given.
    /// True when it learned or forgot a wall.
    bool feel(int street, const Step& step, const std::function<bool(Vec3 way)>& isExplained);
    const std::vector<Bounds>& of(int street) const;
    /// One who finds no way on tries again where walls were felt: those within `radius` along the street are forgotten.
    void forgetNear(int street, Vec3 place, float radius);
    /// Between lives: the next fighter's steps are its own.
    void loseTrack() { steps_.clear(); }

private:
    std::deque<Step> steps_;
    std::unordered_map<int, std::vector<Bounds>> walls_;
};
