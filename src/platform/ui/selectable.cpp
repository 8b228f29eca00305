#include <algorithm>
#include <limits>
#include <optional>

#include "platform/registry.h"
#include "platform/ui.h"

namespace engine {
namespace {

constexpr float kUnreachable = std::numeric_limits<float>::infinity();

std::vector<Selectable*> liveControls;
Ref<Object> selected;

/// Where a box lies from another, seen along a move: "lane" is the row of a sideways move, the column of an upright
/// one.
struct Lie {
    /// The gap between the two along the move, and beside it (0 while the boxes share the lane).
    float gapAhead, gapAside;
    /// How far the centres lie apart beside the move.
    float aside;
    /// The other's span across the lane, to tell which boxes share a lane with each other.
    float laneFrom, laneTo;
};

/// Null when the other box does not lie that way.
std::optional<Lie> lieOf(Rect from, Rect to, Direction direction) {
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    const auto turned = [&](Vec2 v) { return sideways ? v : Vec2{v.y, v.x}; };
    const Vec2 way = turned(to.center() - from.center());
    const Vec2 reach = turned({from.width + to.width, from.height + to.height}) * 0.5f;
    const float ahead = direction == Direction::Right || direction == Direction::Down ? way.x : -way.x;
    if (ahead < reach.x / 2) return std::nullopt;
    const Vec2 corner = turned({to.x, to.y}), size = turned({to.width, to.height});
    return Lie{.gapAhead = std::max(ahead - reach.x, 0.0f),
               .gapAside = std::max(std::fabs(way.y) - reach.y, 0.0f),
               .aside = std::fabs(way.y),
               .laneFrom = corner.y,
               .laneTo = corner.y + size.y};
}

bool sharesLane(const Lie& a, const Lie& b) {
    return a.laneFrom < b.laneTo && b.laneFrom < a.laneTo;
}

bool answers(const Object& object, std::string_view method) {
    return std::ranges::any_of(object.components(), [&](const Component* part) { return hasMethod(*part, method); });
}

Object* firstToAnswer(const std::vector<Object*>& objects, std::string_view method) {
    for (Object* object : objects) {
        if (!object->activeSelf()) continue;
        if (answers(*object, method)) return object;
        if (Object* found = firstToAnswer(object->children(), method)) return found;
    }
    return nullptr;
}

Object* receiverOf(Object& source, std::string_view method) {
    for (Object* object = &source; object; object = object->parent())
        if (answers(*object, method)) return object;
    return firstToAnswer(sceneRoots(), method);
}

}  // namespace

bool Selectable::isUsable() const {
    if (!isLive() || !interactable) return false;
    for (const Object* above = &object(); above; above = above->parent())
        if (const CanvasGroup* group = above->get<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

Selectable* Selectable::neighbour(Direction direction) const {
    if (Selectable* linked = neighbours[static_cast<int>(direction)]; linked && linked->isUsable()) return linked;
    const Canvas* canvas = object().getInParents<Canvas>();
    std::vector<Selectable*> candidates;
    for (Selectable* other : liveControls)
        if (other->navigable && other->isUsable() && other->object().getInParents<Canvas>() == canvas)
            candidates.push_back(other);
    return nearest(direction, candidates);
}

// A move keeps to its own lane when anything lies ahead in it, and takes the nearest control there. Otherwise it
// goes to the nearest lane beside, and in that lane to the nearest control ahead.
Selectable* Selectable::nearest(Direction direction, const std::vector<Selectable*>& candidates) const {
    const Rect here = screenRect(object());
    std::vector<std::pair<Selectable*, Lie>> ahead;
    for (Selectable* other : candidates)
        if (other != this)
            if (const std::optional<Lie> lie = lieOf(here, screenRect(other->object()), direction))
                ahead.emplace_back(other, *lie);
    if (ahead.empty()) return nullptr;
    const auto byGapAside = [](const auto& a, const auto& b) { return a.second.gapAside < b.second.gapAside; };
    const Lie nearestLane = std::ranges::min_element(ahead, byGapAside)->second;
    const auto inLane = [&](const Lie& lie) {
        return nearestLane.gapAside == 0 ? lie.gapAside == 0 : sharesLane(lie, nearestLane);
    };
    Selectable* best = nullptr;
    std::pair lowest{kUnreachable, kUnreachable};
    for (const auto& [other, lie] : ahead) {
        const std::pair cost{lie.gapAhead, lie.aside};
        if (inLane(lie) && cost < lowest) std::tie(best, lowest) = std::pair(other, cost);
    }
    return best;
}

void Selectable::select() {
    selected = &object();
}

void Selectable::onEnable() {
    liveControls.push_back(this);
}

void Selectable::onDisable() {
    std::erase(liveControls, this);
}

void UiEvent::fire(Object& source) const {
    // A handler may rebind this very event.
    const UiEvent event = *this;
    if (Object* receiver = method.empty() ? nullptr : receiverOf(source, method))
        callMethod(*receiver, event.method, event.argument);
    for (const std::function<void()>& listener : event.listeners) listener();
}

Object* selectedObject() {
    return selected;
}

void setSelectedObject(Object* object) {
    selected = object;
}

std::vector<Selectable*> enabledSelectables() {
    return liveControls;
}

}  // namespace engine
