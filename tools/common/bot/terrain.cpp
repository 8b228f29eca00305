#include "tools/common/bot/terrain.h"

#include <algorithm>
#include <unordered_map>

#include "core/common.h"
#include "platform/physics.h"
#include "stages/props/areas.h"
#include "stages/props/markers.h"
#include "stages/props/moving_platform.h"
#include "tools/common/bot/perception.h"

namespace {

constexpr int kSceneryLayer = 0, kWallLayer = 20;
constexpr float kSurveyRadius = 45;
/// Half the width of the screen, and a little more for the ground that a fighter at its edge stands on.
constexpr float kSightRadius = 6.5f + 1.5f;
constexpr float kGirth = 0.28f;
constexpr float kPitMargin = 0.6f;
/// A fighter still stands this far beyond an edge.
constexpr float kOverhang = 0.08f;
constexpr float kStride = 0.3f;
/// How far behind or before the lane a side view's deck may lie, and how far along it one who came down through it
/// takes it for none.
constexpr float kDeckDepth = 1.5f, kPassedThrough = 0.75f;

/// For each deck that moves, how far it stands from where the player takes it to be: where `seen` showed it, moved
/// on as it was seen to move since; nothing for a deck that it did not show.
std::unordered_map<const Object*, std::optional<Vec3>> deckShifts(const View& seen) {
    std::unordered_map<const Object*, std::optional<Vec3>> shifts;
    engine::forEachLive<MovingPlatform>([&](const MovingPlatform& carrier) {
        const Object* deck = carrier.object().parent();
        if (!deck) return;
        const auto shown = std::ranges::find(seen.decks, reinterpret_cast<std::uintptr_t>(deck), &Sighting::id);
        if (shown == seen.decks.end()) {
            shifts[deck] = std::nullopt;
            return;
        }
        const Vec3 place = shown->position + shown->velocity * static_cast<float>(Common::frameCount - seen.step);
        shifts[deck] = place - deck->position();
    });
    return shifts;
}

/// The shift of the deck that carries `owner`, if one does.
const std::optional<Vec3>* shiftOf(const Object& owner,
                                   const std::unordered_map<const Object*, std::optional<Vec3>>& shifts) {
    for (const Object* node = &owner; node; node = node->parent())
        if (const auto found = shifts.find(node); found != shifts.end()) return &found->second;
    return nullptr;
}

bool overlaps(const std::vector<Column::Span>& spans, float bottom, float top) {
    return std::ranges::any_of(spans, [=](Column::Span span) { return span.top > bottom && span.bottom < top; });
}

}  // namespace

bool Column::blocks(float y, float stepUp) const {
    return overlaps(solids, y + stepUp, y + Terrain::kFighterHeight);
}

std::optional<Floor> Column::landing(float y) const {
    const auto floor = std::ranges::find_if(floors, [y](Floor candidate) { return candidate.y <= y; });
    if (floor == floors.end() || blocks(floor->y, Terrain::kStepUp) || floor->y < y - deepestDrop) return {};
    if (overlaps(pits, floor->y + 0.05f, std::max(y, floor->y + Terrain::kFighterHeight))) return {};
    return *floor;
}

std::optional<Floor> Column::footing(float y) const {
    const std::optional<Floor> floor = landing(y + Terrain::kStepUp);
    if (!floor || floor->y < y - Terrain::kStepUp || blocks(std::max(y, floor->y), Terrain::kStepUp)) return {};
    return floor;
}

std::optional<Column::Span> Terrain::Box::cut(float x, float z, float margin) const {
    const Vec3 offset = abs(Vec3{x, 0, z} - bounds.center);
    if (offset.x > bounds.extents.x + margin || offset.z > bounds.extents.z + margin) return {};
    const Vec3 origin = toUnit.point({x, 0, z}), up = toUnit.direction(kUp);
    Column::Span span{bounds.min().y, bounds.max().y};
    for (float Vec3::*axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        const bool isUpright = std::fabs(up.*axis * extents.*axis) < 0.01f;
        if (isUpright && std::fabs(origin.*axis) > 1 + margin / extents.*axis) return {};
        if (isUpright) continue;
        const float a = (-1 - origin.*axis) / up.*axis, b = (1 - origin.*axis) / up.*axis;
        span = {std::max(span.bottom, std::min(a, b)), std::min(span.top, std::max(a, b))};
    }
    return span.bottom <= span.top ? std::optional(span) : std::nullopt;
}

Terrain::Terrain(Vec3 around) : Terrain(around, kSurveyRadius, true, nullptr, nullptr) {}

Terrain Terrain::inSight(Vec3 middle, const std::vector<Bounds>& felt, const std::vector<Vec3>* notDecks,
                         const View* seen) {
    Terrain terrain(middle, kSightRadius, false, &felt, seen);
    terrain.lanes_.clear();
    if (notDecks) terrain.notDecks_ = *notDecks;
    return terrain;
}

Terrain::Terrain(Vec3 around, float radius, bool seesPitTriggers, const std::vector<Bounds>* felt, const View* seen)
    : seesPitTriggers_(seesPitTriggers) {
    const auto shifts = seen ? deckShifts(*seen) : std::unordered_map<const Object*, std::optional<Vec3>>{};
    engine::forEachLive<BoxCollider>([&](const BoxCollider& collider) {
        Object& owner = collider.object();
        if (owner.layer != kSceneryLayer && owner.layer != kWallLayer) return;
        if (felt && owner.layer == kWallLayer && !collider.isTrigger) return;
        Bounds bounds = collider.bounds();
        Vec3 shift;
        if (const std::optional<Vec3>* ridden = shifts.empty() ? nullptr : shiftOf(owner, shifts)) {
            // A deck that the player has not seen yet is not there to it.
            if (!*ridden) return;
            shift = **ridden;
            bounds.center += shift;
        }
        if (std::fabs(bounds.center.x - around.x) > bounds.extents.x + radius) return;
        if (owner.get<Ladder>()) ladders_.push_back({bounds, owner.position().y});
        const bool isLane = owner.get<AreaPlatformSnap>() || owner.get<AreaPlatformer>() || owner.get<MovingPlatform>();
        if (collider.isTrigger && !isLane && (!seesPitTriggers || !owner.get<AreaFall>())) return;
        engine::Affine pose =
            owner.toWorld() * engine::Affine::of(collider.center, collider.rotation, collider.size * 0.5f);
        pose.origin += shift;
        const Vec3 extents{pose.x.length(), pose.y.length(), pose.z.length()};
        (!collider.isTrigger ? solids_ : isLane ? lanes_ : pits_).push_back({pose.inverse(), extents, bounds, &owner});
    });
    if (!felt) return;
    for (const Bounds& wall : *felt)
        if (std::fabs(wall.center.x - around.x) <= wall.extents.x + radius)
            solids_.push_back({engine::Affine::of(wall.center, {}, wall.extents).inverse(), wall.extents, wall, {}});
}

/// A lane's floors can be reached from anywhere in its trigger, even a deck that lies behind the fighter.
void Terrain::addLaneFloors(Column& column, const Box& lane, float x, float z) const {
    const auto reach = lane.owner ? lane.cut(x, z, kOverhang) : std::nullopt;
    if (!reach) return;
    const float laneZ = lane.owner->position().z;
    for (const Box& box : solids_) {
        const auto ground = box.cut(x, laneZ, kOverhang);
        if (!ground || ground->top < reach->bottom - kStride || ground->top > reach->top) continue;
        std::erase_if(column.floors, [&ground](const Floor& floor) { return floor.y == ground->top; });
        column.floors.push_back({ground->top, box.owner, laneZ});
    }
}

bool Terrain::isDeck(const Box& box, float z) const {
    return std::fabs(box.bounds.center.z - z) <= kDeckDepth && !box.cut(box.bounds.center.x, z, kOverhang);
}

/// In a side view, the depth hardly shows: a deck drawn a little behind or before the lane is a platform to jump on,
/// and a fighter who comes down on it is drawn onto it, unless it came down through it there before.
void Terrain::addDecks(Column& column, float x, float z) const {
    for (const Box& box : solids_) {
        if (!isDeck(box, z)) continue;
        const float deckZ = box.bounds.center.z;
        const auto ground = box.cut(x, deckZ, kOverhang);
        const auto isPassedThrough = [&](Vec3 place) {
            return std::fabs(place.x - x) < kPassedThrough && std::fabs(place.y - ground->top) < 0.05f &&
                   std::fabs(place.z - deckZ) < 0.05f;
        };
        if (!ground || std::ranges::any_of(*notDecks_, isPassedThrough)) continue;
        std::erase_if(column.floors, [&ground](const Floor& floor) { return floor.y == ground->top; });
        column.floors.push_back({ground->top, box.owner, deckZ});
    }
}

std::vector<Vec3> Terrain::decksAt(float x, float z) const {
    std::vector<Vec3> decks;
    if (!notDecks_) return decks;
    for (const Box& box : solids_)
        if (const auto ground = isDeck(box, z) ? box.cut(x, box.bounds.center.z, -kGirth) : std::nullopt)
            decks.push_back({x, ground->top, box.bounds.center.z});
    return decks;
}

Column Terrain::columnAt(float x, float z) const {
    Column column;
    if (!seesPitTriggers_) column.deepestDrop = kDeepestDrop;
    for (const Box& box : solids_) {
        const auto solid = box.cut(x, z, kGirth);
        if (!solid) continue;
        column.solids.push_back(*solid);
        if (const auto ground = box.cut(x, z, kOverhang)) column.floors.push_back({ground->top, box.owner, {}});
    }
    for (const Box& lane : lanes_) addLaneFloors(column, lane, x, z);
    if (notDecks_) addDecks(column, x, z);
    for (const Box& box : pits_)
        if (const auto pit = box.cut(x, z, kPitMargin)) column.pits.push_back(*pit);
    std::ranges::sort(column.floors, std::greater{}, &Floor::y);
    return column;
}

std::optional<Vec3> Terrain::walk(Vec3 from, Vec3 to) const {
    const Vec3 way{to.x - from.x, 0, to.z - from.z};
    const int strides = static_cast<int>(way.length() / kStride) + 1;
    Vec3 at = from;
    for (int i = 0; i < strides; ++i) {
        at += way / static_cast<float>(strides);
        const std::optional<Floor> floor = columnAt(at.x, at.z).footing(at.y);
        if (!floor) return {};
        at.y = floor->y;
    }
    return at;
}

namespace {

/// A felt wall begins just past the fighter's girth, reaches as deep as the game's walls do and stands as tall.
constexpr float kWallGap = kGirth + 0.07f, kWallThickness = 2, kWallBelow = 0.5f, kWallAbove = 20;
/// Held means moved less than this along the way pushed, over all the held steps.
constexpr float kStill = 0.02f;

}  // namespace

bool FeltWalls::feel(int street, const Step& step, const std::function<bool(Vec3 way)>& isExplained) {
    std::vector<Bounds>& walls = walls_[street];
    const auto standsIn = [&step](const Bounds& wall) {
        const Vec3 gap = abs(step.feet - wall.center) - wall.extents;
        return gap.x < 0 && gap.y < 0 && gap.z < 0;
    };
    const bool forgot = std::erase_if(walls, standsIn) > 0;
    steps_.push_back(step);
    if (steps_.size() <= static_cast<std::size_t>(kLag + kHeldSteps)) return forgot;
    steps_.pop_front();
    const Step& first = steps_.front();
    const Step& held = steps_[static_cast<std::size_t>(kLag)];
    bool learned = false;
    for (const auto& [push, axis] : {std::pair{&Step::right, &Vec3::x}, std::pair{&Step::deeper, &Vec3::z}}) {
        const int side = first.*push;
        const bool isHeld = side != 0 && std::ranges::all_of(steps_, [&, push = push](const Step& each) {
                                return each.isWalking && each.*push == side;
                            });
        if (!isHeld || std::fabs(step.feet.*axis - held.feet.*axis) >= kStill) continue;
        Vec3 way;
        way.*axis = static_cast<float>(side);
        if (isExplained(way)) continue;
        Vec3 extents{kAlong, (kWallBelow + kWallAbove) / 2, kAlong};
        extents.*axis = kWallThickness / 2;
        Vec3 center = step.feet + way * (kWallGap + kWallThickness / 2);
        center.y = step.feet.y + (kWallAbove - kWallBelow) / 2;
        walls.push_back({center, extents});
        learned = true;
    }
    // Once felt, the wall is walked along rather than into: the steps that found it are spent.
    if (learned) steps_.clear();
    return learned || forgot;
}

void FeltWalls::forgetNear(int street, Vec3 place, float radius) {
    std::erase_if(walls_[street],
                  [=](const Bounds& wall) { return std::fabs(wall.center.x - place.x) < wall.extents.x + radius; });
}

const std::vector<Bounds>& FeltWalls::of(int street) const {
    static const std::vector<Bounds> kNone;
    const auto found = walls_.find(street);
    return found == walls_.end() ? kNone : found->second;
}
