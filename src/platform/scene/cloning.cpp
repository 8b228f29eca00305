/*
 * Deep-copies an object tree in three passes over the original: a handle is reserved for the copy
 * of each entity, the copies are built, and the reservations are cleared. The Entity copy
 * constructor takes up the reserved handle. A copy stays dormant while it is built; clone() names
 * it, places it if asked, and then wakes it with refreshActivity, so that onEnable and onCreate
 * meet a complete tree in its final place.
 */
#include "platform/frame_probe.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

template <class Visitor>
void forEachEntity(const Object& object, Visitor&& visit) {
    visit(object);
    for (const Component* component : object.components()) visit(*component);
    for (const Object* child : object.children()) forEachEntity(*child, visit);
}

Object& dormantClone(const Object& original) {
    Object& copy = Lifecycle::copyTree(original, nullptr, false);
    copy.name += "(Clone)";
    return copy;
}

}  // namespace

// Parent, children, components and isTemplate_ keep their defaults for copyNode to fill in.
// activeInHierarchy_ starts false even if the original is active, which leaves the waking to
// refreshActivity.
Object::Object(const Object& original)
    : Entity(original),
      name(original.name),
      layer(original.layer),
      localPosition_(original.localPosition_),
      localRotation_(original.localRotation_),
      localScale_(original.localScale_),
      localEuler_(original.localEuler_),
      hasLocalEuler_(original.hasLocalEuler_),
      activeSelf_(original.activeSelf_) {}

Component::Component(const Component& original)
    : Entity(original), type_(original.type_), enabled_(original.enabled_) {}

Object& Lifecycle::copyNode(const Object& original, Object* parent, bool isTemplate) {
    probe::tally(isTemplate ? "template nodes" : "nodes cloned");
    Object& copy = *new Object(original);
    // Must precede link, which lists a parentless object among the scene's roots unless it is a
    // template.
    copy.isTemplate_ = isTemplate;
    link(copy, parent);
    for (const Component* component : original.components_) {
        copy.components_.push_back(component->type_->copy(*component));
        copy.components_.back()->object_ = &copy;
    }
    for (const Object* child : original.children_) copyNode(*child, &copy, isTemplate);
    return copy;
}

Object& Lifecycle::copyTree(const Object& original, Object* parent, bool isTemplate) {
    // Every copy gets its handle first, so that a reference can be remapped before its target has been copied.
    forEachEntity(original, [](const Entity& entity) {
        // Taken into a local first, because reserving may move the array that detail::slots points
        // to.
        const detail::Handle copy = reserveHandle();
        detail::slots[entity.handle().slot].copy = copy;
    });
    detail::cloning = true;
    Object& copy = copyNode(original, parent, isTemplate);
    detail::cloning = false;
    // A reservation left behind would give its handle to a second entity if the original were
    // copied again without a new one.
    forEachEntity(original, [](const Entity& entity) { detail::slots[entity.handle().slot].copy = {}; });
    return copy;
}

Object* clone(const Object* original) {
    if (!original) return nullptr;
    Object& copy = dormantClone(*original);
    Lifecycle::refreshActivity(copy);
    return &copy;
}

Object* clone(const Object* original, Vec3 position, Quat rotation) {
    if (!original) return nullptr;
    Object& copy = dormantClone(*original);
    copy.setLocalPosition(position);
    copy.setLocalRotation(rotation);
    Lifecycle::refreshActivity(copy);
    return &copy;
}

}  // namespace engine
