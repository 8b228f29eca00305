/*
 * Keeps the tree of objects. link and unlink hold an object's parent pointer in step with the list
 * that it stands in, either its parent's children or the scene's roots, and setParent uses the two
 * to move it. The searches by name and by path walk the same lists, depth first. A parentless
 * template is in neither list, so scene searches don't meet it.
 */
#include <algorithm>

#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

std::vector<Object*>& roots() {
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

// The local scale that gives a world scale below a parent: 6 below 2 is 3. Below a parent scale of
// 0 no value could, so the scale is returned as it is.
float ratio(float scale, float parentScale) {
    return parentScale != 0 ? scale / parentScale : scale;
}

void collectNamed(const std::vector<Object*>& objects, std::string_view name, bool includeInactive,
                  std::vector<Object*>& found) {
    for (Object* object : objects) {
        // Passes over the whole subtree, not just this object.
        if (!includeInactive && !object->activeSelf()) continue;
        if (object->name == name) found.push_back(object);
        collectNamed(object->children(), name, includeInactive, found);
    }
}

}  // namespace

const std::vector<Object*>& sceneRoots() {
    return roots();
}

void Lifecycle::link(Object& object, Object* parent) {
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
    } else if (!object.isTemplate_) {
        roots().push_back(&object);
    }
    object.markMoved();
}

void Lifecycle::unlink(Object& object) {
    std::erase(object.parent_ ? object.parent_->children_ : roots(), &object);
    object.parent_ = nullptr;
}

Object& Lifecycle::newObject(std::string name, Object* parent, bool isTemplate) {
    Object& object = *new Object;
    object.name = std::move(name);
    object.isTemplate_ = isTemplate;
    // The parent has to be set before refreshActivity, which reads the parent's activity.
    link(object, parent);
    refreshActivity(object);
    return object;
}

Object& createObject(std::string name, Object* parent) {
    return Lifecycle::newObject(std::move(name), parent, false);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // Moving an object below itself or its own descendant would close a loop, and the recursive
    // walks would never end.
    if (parent && parent->isInside(*this)) return;
    // A copy, taken while the old parent still counts; worldPose returns a reference to a cache
    // that the calls below overwrite.
    const WorldPose before = worldPose();
    const Vec3 anglesBefore = eulerAngles();
    Lifecycle::unlink(*this);
    Lifecycle::link(*this, parent);
    if (keepWorldPose) {
        const Vec3 above = parent ? parent->worldScale() : kOne;
        setPosition(before.matrix.origin);
        setEulerAngles(anglesBefore);
        setLocalScale({ratio(before.scale.x, above.x), ratio(before.scale.y, above.y), ratio(before.scale.z, above.z)});
    }
    Lifecycle::refreshActivity(*this);
}

Object* Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Object* child : children_) {
        if (child->name != path.substr(0, slash)) continue;
        // Siblings may share a name. If the first "body" has no "head", the search for "body/head"
        // goes on to the next "body".
        if (Object* found = slash == path.npos ? child : child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Object::isInside(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isInside(ancestor));
}

std::vector<Object*> findObjects(std::string_view name, bool includeInactive) {
    std::vector<Object*> found;
    collectNamed(roots(), name, includeInactive, found);
    return found;
}

Object* findObject(std::string_view name) {
    const std::vector<Object*> found = findObjects(name, false);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
