#include <algorithm>
#include <limits>

#include "platform/registry.h"
#include "platform/ui.h"

namespace engine {
namespace {

constexpr float kUnreachable = std::numeric_limits<float>::infinity();

std::vector<Selectable*> liveControls;
Ref<Object> selected;

/// How hard it is to get from one box to another. Lying beside the straight way costs more than lying far along it.
float moveCost(Rect from, Rect to, Direction direction) {
    constexpr float kGapCost = 4, kOffCenterCost = 0.3f;
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    const auto turned = [&](Vec2 v) { return sideways ? v : Vec2{v.y, v.x}; };
    const Vec2 way = turned(to.center() - from.center());
    const Vec2 reach = turned({from.width + to.width, from.height + to.height}) * 0.5f;
    const float ahead = direction == Direction::Right || direction == Direction::Down ? way.x : -way.x;
    if (ahead < reach.x / 2) return kUnreachable;
    const float aside = std::fabs(way.y);
    return ahead - reach.x + kGapCost * std::max(aside - reach.y * 0.8f, 0.0f) + kOffCenterCost * aside;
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

Selectable* Selectable::nearest(Direction direction, const std::vector<Selectable*>& candidates) const {
    const Rect here = screenRect(object());
    Selectable* best = nullptr;
    float lowest = kUnreachable;
    for (Selectable* other : candidates) {
        const float cost = other == this ? kUnreachable : moveCost(here, screenRect(other->object()), direction);
        if (cost < lowest) std::tie(best, lowest) = std::pair(other, cost);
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
