/*
 * Plans a way to a goal box by searching a grid of columns for places to stand. planRoute() runs
 * one Search: run() takes the most promising node, expand() tries walks, drops, jumps and ladders
 * from it, and each candidate goes through reach(), which rejects, prices and queues it. Nodes
 * name their parents by index into nodes_, so none is removed while the search runs, and from_
 * must be set before expand() because reach() measures from it. When the goal is not reached, the
 * route leads to the nearest node expanded.
 */
#include "tools/common/bot/route.h"

#include <algorithm>
#include <map>
#include <queue>
#include <unordered_map>

namespace {

constexpr float kCell = 0.5f;
constexpr int kMostNodes = 5000;
/// Costs, in units walked, that make a walk the first choice.
constexpr float kJumpCost = 3, kDropCost = 1;
/// At the top of the first jump, for height; later, for distance.
constexpr int kSecondJumpSteps[] = {20, 34, 46};
constexpr float kSecondJumpSpeed = 0.2f;
constexpr int kLongestFlight = 150;
/// A jump is worth trying when the ground changes within this many cells.
constexpr int kJumpLookAhead = 6;

struct Cell {
    int x, z;

    Cell operator+(Cell o) const { return {x + o.x, z + o.z}; }
    Cell operator*(int n) const { return {x * n, z * n}; }
    // Keys stay distinct as long as the depths in use span fewer than 100003 cells.
    long long key() const { return x * 100003LL + z; }
};

/// A best-first search over the floors of a grid of columns.
class Search {
public:
    Search(const Terrain& terrain, const Traveller& traveller, const Bounds& goal)
        : terrain_(terrain), who_(traveller), goal_(goal) {}

    Route run() {
        // Along x the grid is fixed to the world, while depth is counted from the traveller's own
        // z. An x of 3.3 rounds to cell 7, which is 3.5.
        const Cell start{static_cast<int>(std::lround(who_.position.x / kCell)), 0};
        nodes_.push_back({start, {.to = pointOf(start, who_.position.y), .carrier = {}, .carrierWas = {}}, 0, -1});
        open_.push({0, 0});
        int nearest = 0;
        while (!open_.empty() && std::ssize(nodes_) < kMostNodes) {
            from_ = open_.top().second;
            open_.pop();
            if (remaining(from_) < remaining(nearest) - 0.01f) nearest = from_;
            if (remaining(nearest) == 0) break;
            // The cell and height are passed by value because reach() appends to nodes_, which may
            // move its elements.
            expand(nodes_[from_].cell, nodes_[from_].leg.to.y);
        }
        Route route{.legs = {}, .arrives = remaining(nearest) == 0};
        // Following parents runs backwards, hence push_front. Node 0 is the start and is left out,
        // so a traveller with nowhere better to go gets no legs.
        for (int node = nearest; node > 0; node = nodes_[node].parent) route.legs.push_front(nodes_[node].leg);
        // A jump is worked out from the middle of its cell.
        if (!route.legs.empty() && route.legs.front().kind != Leg::Kind::Walk) route.legs.push_front(nodes_[0].leg);
        return route;
    }

private:
    struct Node {
        Cell cell;
        Leg leg;
        float cost;
        int parent;
    };

    Vec3 pointOf(Cell cell, float y) const { return {cell.x * kCell, y, who_.position.z + cell.z * kCell}; }
    float remaining(int node) const { return distanceTo(goal_, nodes_[node].leg.to, who_.keepsLane); }

    // Asks the terrain once per cell. The returned reference survives later insertions, as an
    // unordered_map does not move its elements.
    const Column& column(Cell cell) {
        const auto [entry, isNew] = columns_.try_emplace(cell.key());
        if (isNew) entry->second = terrain_.columnAt(pointOf(cell, 0).x, pointOf(cell, 0).z);
        return entry->second;
    }

    void reach(Cell cell, std::optional<Floor> floor, Leg::Kind kind, float extraCost, int secondJump = 0) {
        if (!floor) return;
        // Moves the cell to the floor's own lane before pricing, so that arrivals from different
        // depths share one entry in costs_.
        if (floor->laneZ) cell.z = static_cast<int>(std::lround((*floor->laneZ - who_.position.z) / kCell));
        const Vec3 to = pointOf(cell, floor->y), from = nodes_[from_].leg.to;
        // Only steps that lead further out are refused; a traveller already beyond a limit can
        // still come back.
        if ((to.x < who_.minX && to.x < from.x) || (to.x > who_.maxX && to.x > from.x)) return;
        const float cost = nodes_[from_].cost + (to - from).length() + extraCost;
        // Height is part of the key in quarter units, so floors above one another in a column are
        // separate places. A known place is queued again only if the new way saves more than 0.05:
        // against 4.00, a cost of 3.97 is dropped and 3.90 is taken.
        const auto [best, isNew] = costs_.try_emplace({cell.key(), std::lround(floor->y * 4)}, cost);
        if (!isNew && best->second <= cost + 0.05f) return;
        best->second = cost;
        const Vec3 carrierAt = floor->carrier ? floor->carrier->position() : Vec3{};
        nodes_.push_back({cell, {kind, to, secondJump, floor->carrier, carrierAt}, cost, from_});
        const int node = static_cast<int>(nodes_.size()) - 1;
        // Weighting the distance left by more than 1 draws the search towards the goal. A cost of
        // 4 with 10 units to go ranks as 16.
        open_.push({cost + 1.2f * remaining(node), node});
    }

    void expand(Cell cell, float y) {
        for (Cell way : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            if (who_.keepsLane && way.z != 0) continue;
            const std::optional<Floor> next = column(cell + way).footing(y);
            reach(cell + way, next, Leg::Kind::Walk, 0);
            if (!next) tryDrops(cell, y, way);
            if (!groundChanges(cell, y, way)) continue;
            for (int secondJump : kSecondJumpSteps) tryJump(cell, y, way, secondJump);
        }
        if (!who_.keepsLane) tryDiagonals(cell, y);
        for (const Terrain::LadderShape& ladder : terrain_.ladders()) tryLadder(cell, y, ladder.box);
    }

    void tryDiagonals(Cell cell, float y) {
        // Both neighbouring columns must offer footing, so a diagonal step never cuts across a
        // corner.
        for (Cell way : {Cell{1, 1}, Cell{1, -1}, Cell{-1, 1}, Cell{-1, -1}})
            if (column(cell + Cell{way.x, 0}).footing(y) && column(cell + Cell{0, way.z}).footing(y))
                reach(cell + way, column(cell + way).footing(y), Leg::Kind::Walk, 0);
    }

    void tryDrops(Cell cell, float y, Cell way) {
        for (int n = 1; n <= 2 && !column(cell + way * n).blocks(y, 0.1f); ++n)
            reach(cell + way * n, column(cell + way * n).landing(y - Terrain::kStepUp), Leg::Kind::Drop, kDropCost);
    }

    // Spares expand() the three simulated flights over even ground. A gap counts only within two
    // cells, a ledge within all six; a gap further off is noticed once the search has walked
    // closer.
    bool groundChanges(Cell cell, float y, Cell way) {
        for (int n = 1; n <= kJumpLookAhead; ++n) {
            const Column& ahead = column(cell + way * n);
            if (!ahead.footing(y) && n <= 2) return true;
            const auto isLedge = [y](Floor floor) { return floor.y > y + Terrain::kStepUp && floor.y < y + 4.5f; };
            if (std::ranges::any_of(ahead.floors, isLedge)) return true;
        }
        return false;
    }

    /// Flies the jump with the stick held, noting where letting go of it would land.
    void tryJump(Cell cell, float y, Cell way, int secondJump) {
        // Ground covered per step. With a walk speed of 0.1 along x this is 0.0864, so the next
        // cell is entered at step 6, with 0.0184 carried over.
        const float speed = who_.walkSpeed * (way.x != 0 ? 0.9f : 0.8f) * 0.96f;
        float rise = who_.jumpSpeed, flown = 0;
        for (int step = 1; step < kLongestFlight; ++step) {
            if (step == secondJump) rise = kSecondJumpSpeed;
            const Column& here = column(cell);
            const std::optional<Floor> below = here.landing(y + 0.01f);
            // Tested only while falling, as the floor just left would otherwise end the jump at
            // its first step.
            if (rise < 0 && below && below->y >= y + rise) return;
            if (rise < 0 || !here.blocks(y + rise, Terrain::kStepUp)) y += rise;
            rise += who_.jumpGravity;
            // The cap matters at a wall: distance stops piling up there, so once the fighter has
            // risen clear it enters one cell, not several at once.
            flown = std::min(flown + speed, kCell + speed);
            if (flown < kCell || column(cell + way).blocks(y, -0.1f)) continue;
            cell = cell + way;
            flown -= kCell;
            const bool isDouble = step >= secondJump;
            const std::optional<Floor> floor = column(cell).landing(y);
            // Aiming at the very edge leaves no room for a late step.
            const bool isBrink = floor && !column(cell + way * -1).footing(floor->y);
            // Every column entered is offered as a landing of the same take-off. Those entered
            // before the second press are stored as single jumps.
            reach(cell, floor, Leg::Kind::Jump, kJumpCost + isDouble + 2.0f * isBrink, isDouble ? secondJump : 0);
        }
    }

    void tryLadder(Cell cell, float y, const Bounds& ladder) {
        const Vec3 offset = abs(pointOf(cell, y) - ladder.center);
        const float top = ladder.max().y;
        if (offset.x > kCell * 0.6f || offset.z > ladder.extents.z + kCell) return;
        if (y < ladder.min().y - 1.5f || y > top - 1.5f) return;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = 0; dz <= 3; ++dz) {
                // Looks for the floor that the ladder leads to, a little to either side and
                // towards greater z. For a ladder from 0 to 4 climbed from 0, a floor at 3.8 is
                // taken and one at 1.2 is too far below the top.
                const std::optional<Floor> floor = column(cell + Cell{dx, dz}).landing(top + 0.6f);
                if (floor && floor->y > top - 2.5f && floor->y > y + 1)
                    reach(cell + Cell{dx, dz}, floor, Leg::Kind::Climb, 0);
            }
    }

    using Open = std::pair<float, int>;

    const Terrain& terrain_;
    const Traveller& who_;
    const Bounds& goal_;
    std::unordered_map<long long, Column> columns_;
    std::map<std::pair<long long, long>, float> costs_;
    std::vector<Node> nodes_;
    // std::greater puts the lowest estimate on top; the default order would expand the worst node
    // first.
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open_;
    /// The node that is being expanded.
    int from_ = 0;
};

}  // namespace

float distanceTo(const Bounds& goal, Vec3 point, bool ignoresDepth) {
    // A gap is negative inside the box and is clamped to 0 below, so run() can test for arrival
    // with an exact 0. Gaps of 3 and 4 on two axes give 5.
    const Vec3 gap = abs(point - goal.center) - goal.extents;
    return Vec3{std::max(gap.x, 0.0f), std::max(gap.y, 0.0f), ignoresDepth ? 0 : std::max(gap.z, 0.0f)}.length();
}

Route planRoute(const Terrain& terrain, const Traveller& traveller, const Bounds& goal) {
    return Search(terrain, traveller, goal).run();
}
