/*
 * Takes components from waking to their end. A change of activity runs down the tree in
 * updateActivity, where setLive calls onEnable or onDisable at once; create then calls onCreate on
 * those that woke for the first time. Starts and destructions wait in queues until endPhase, so
 * the lists of started components hold still while a phase calls through them. Callbacks may
 * switch or destroy other objects, so the queues hold Refs, and liveness is tested again just
 * before a call.
 */
#include "platform/scene/lifecycle.h"

#include <map>
#include <utility>

namespace engine {
namespace {

using Components = std::vector<Ref<Component>>;

Components pendingStarts;
Components doomedComponents;
std::vector<Ref<Object>> doomedObjects;

// Started components by the callbacks they override. They change only between phases.
std::map<int, Components> steppers;
Components framers, lateFramers, guiDrawers;

void callAll(Components& components, void (Component::*callback)()) {
    // Destroyed components leave these lists here and nowhere else. One that is merely switched
    // off keeps its place and is passed over until it is live again.
    std::erase_if(components, [](const Ref<Component>& component) { return !component; });
    for (const Ref<Component>& component : components)
        if (component->isLive()) (component.get()->*callback)();
}

}  // namespace

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Lifecycle::refreshActivity(*this);
}

void Object::attach(Component& component, ComponentType& type) {
    // The object and the type must be set before refreshActivity, which reads both.
    component.object_ = this;
    component.type_ = &type;
    components_.push_back(&component);
    Lifecycle::refreshActivity(component);
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Lifecycle::refreshActivity(*this);
}

void Lifecycle::setLive(Component& component, bool live, Woken& woken) {
    if (live == component.isLive()) return;
    std::vector<Component*>& peers = component.type_->live;
    if (live) {
        // The index and the list are complete before onEnable runs, so a callback that switches
        // the component off again finds them in order.
        component.liveIndex_ = static_cast<int>(peers.size());
        peers.push_back(&component);
        component.onEnable();
        if (!component.started_) woken.emplace_back(&component);
    } else {
        // Removes in constant time by moving the last peer into the gap: from A, B, C, switching
        // off A leaves C, B. If the component is itself the last, the move changes nothing. Its
        // own index is cleared afterwards because the move still needs it.
        peers.back()->liveIndex_ = component.liveIndex_;
        peers[component.liveIndex_] = peers.back();
        peers.pop_back();
        component.liveIndex_ = -1;
        component.onDisable();
    }
}

void Lifecycle::updateActivity(Object& object, Woken& woken) {
    // A template's root counts as having nothing active above it, which keeps its whole tree
    // asleep.
    const bool above = object.parent_ ? object.parent_->activeInHierarchy_ : !object.isTemplate_;
    const bool active = above && object.activeSelf_;
    // Activity below depends on this object only through this flag, so if it stays the same the
    // walk can stop.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    for (Component* component : object.components_) setLive(*component, active && component->enabled_, woken);
    for (Object* child : object.children_) updateActivity(*child, woken);
}

void Lifecycle::create(const Woken& woken) {
    for (const Ref<Component>& component : woken) {
        pendingStarts.push_back(component);
        // An earlier onCreate may have switched this component off. The exchange is then not
        // reached, created_ stays false, and onCreate comes when the component next wakes.
        if (component->isLive() && !std::exchange(component->created_, true)) component->onCreate();
    }
}

void Lifecycle::refreshActivity(Object& object) {
    Woken woken;
    updateActivity(object, woken);
    create(woken);
}

void Lifecycle::refreshActivity(Component& component) {
    Woken woken;
    setLive(component, component.enabled_ && component.object_->activeInHierarchy_, woken);
    create(woken);
}

void Lifecycle::start(Component& component) {
    // A component switched off and on before its start is queued twice, and started_ lets it
    // through once. One that is not live now is dropped with started_ still false, so setLive
    // queues it again when it wakes.
    if (!component.isLive() || std::exchange(component.started_, true)) return;
    const ComponentType& type = *component.type_;
    // The order is read once, here; a later change of stepOrder does not move the component.
    if (type.steps) steppers[component.stepOrder()].emplace_back(&component);
    if (type.drawsFrames) framers.emplace_back(&component);
    if (type.drawsLateFrames) lateFramers.emplace_back(&component);
    if (type.drawsGui) guiDrawers.emplace_back(&component);
    component.onStart();
}

void destroy(Object* object) {
    if (object) doomedObjects.emplace_back(object);
}

void destroy(Component* component) {
    if (component) doomedComponents.emplace_back(component);
}

void Lifecycle::announceEnd(Component& component) {
    // Clearing created_ limits onDestroy to components that had their onCreate, and to one call
    // each.
    if (std::exchange(component.created_, false)) component.onDestroy();
}

void Lifecycle::free(Object& object) {
    for (Object* child : object.children_) free(*child);
    for (Component* component : object.components_) delete component;
    delete &object;
}

void Lifecycle::destroyNow(Object& object) {
    // Every component hears of the end while the whole tree still stands.
    for (Component* component : object.getAllInChildren<Component>(true)) announceEnd(*component);
    // Runs onDisable and takes the components off their types' live lists while the objects still
    // exist and are linked.
    object.setActive(false);
    unlink(object);
    free(object);
}

void Lifecycle::destroyNow(Component& component) {
    announceEnd(component);
    // Takes the component off its type's live list, which would otherwise keep a pointer to freed
    // memory.
    component.setEnabled(false);
    std::erase(component.object_->components_, &component);
    delete &component;
}

void Lifecycle::endPhase() {
    while (!doomedObjects.empty() || !doomedComponents.empty() || !pendingStarts.empty()) {
        // Each queue is swapped out before its loop, since callbacks may add to it; additions wait
        // for the next round of the outer loop. A Ref is empty if its target has gone meanwhile,
        // as when an object and its child were both queued.
        for (const Ref<Component>& component : std::exchange(doomedComponents, {}))
            if (component) destroyNow(*component);
        for (const Ref<Object>& object : std::exchange(doomedObjects, {}))
            if (object) destroyNow(*object);
        // Starts follow the destructions, so a component that was destroyed above is never
        // started.
        for (const Ref<Component>& component : std::exchange(pendingStarts, {}))
            if (component) start(*component);
    }
}

void Lifecycle::stepAll() {
    // The map is sorted by key, so components with a lower stepOrder step first.
    for (auto& [order, components] : steppers) callAll(components, &Component::onStep);
}

void Lifecycle::frameAll() {
    callAll(framers, &Component::onFrame);
}

void Lifecycle::lateFrameAll() {
    callAll(lateFramers, &Component::onLateFrame);
}

void Lifecycle::guiAll() {
    callAll(guiDrawers, &Component::onGui);
}

void Lifecycle::pauseAll(bool paused) {
    std::vector<Component*> listeners;
    // Gathered before any call, since a callback may change the tree being walked. The components
    // of a root that is switched off are gathered too, and the isLive test below drops them.
    for (const Object* root : sceneRoots())
        for (Component* component : root->getAllInChildren<Component>()) listeners.push_back(component);
    for (Component* component : listeners)
        if (component->isLive()) component->onPause(paused);
}

}  // namespace engine
