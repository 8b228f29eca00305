#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

/// A node of the scene or of a template: a name, a transform, components and children.
class Object final : public Entity {
public:
    std::string name;
    /// The physics layer of this object's colliders.
    int layer = 0;

    // Hierarchy
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Null puts the object at the top of the scene. It becomes its new parent's last child.
    void setParent(Object* parent, bool keepWorldPose = true);
    /// The descendant at a path such as "body/head", active or not.
    Object* find(std::string_view path) const;
    /// Also true for the ancestor itself.
    bool isInside(const Object& ancestor) const;

    bool activeSelf() const { return activeSelf_; }
    /// Never true inside a template.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Transform
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localEulerAngles() const;
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalEulerAngles(Vec3 degrees);
    void setLocalScale(Vec3 scale);

    Vec3 position() const { return toWorld().origin; }
    Quat rotation() const { return worldPose().rotation; }
    Vec3 eulerAngles() const;
    /// The product of the scales down to this object.
    Vec3 worldScale() const { return worldPose().scale; }
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setEulerAngles(Vec3 degrees);
    void lookAt(Vec3 point, Vec3 worldUp = kUp);

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    const Affine& toWorld() const { return worldPose().matrix; }
    /// Changes whenever the world pose may have.
    unsigned poseVersion() const { return worldPose().version; }

    // Components
    const std::vector<Component*>& components() const { return components_; }

    template <class T>
    T& add() {
        T* component = new T;
        attach(*component, componentType<T>());
        return *component;
    }

    /// The first component that is a T, enabled or not.
    template <class T>
    T* get() const {
        for (Component* component : components_)
            if (T* found = component->as<T>()) return found;
        return nullptr;
    }

    template <class T>
    T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }

    /// The T of the descendant at a path; null when either is missing.
    template <class T>
    T* find(std::string_view path) const {
        const Object* child = find(path);
        return child ? child->get<T>() : nullptr;
    }

    template <class T>
    T* getInParents() const {
        T* found = get<T>();
        return found || !parent_ ? found : parent_->getInParents<T>();
    }

    /// Depth first, beginning with this object; descendants that are switched off are passed over.
    template <class T>
    T* getInChildren() const {
        if (T* found = get<T>()) return found;
        for (const Object* child : children_)
            if (T* found = child->activeSelf_ ? child->getInChildren<T>() : nullptr) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> found;
        collect(found, Reach::Self);
        return found;
    }

    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect(found, includeInactive ? Reach::AllDescendants : Reach::ActiveDescendants);
        return found;
    }

private:
    friend struct Lifecycle;

    enum class Reach { Self, ActiveDescendants, AllDescendants };

    struct WorldPose {
        Affine matrix;
        Quat rotation;
        Vec3 scale;
        unsigned version = 0;
    };

    Object() = default;
    Object(const Object& original);

    template <class T>
    void collect(std::vector<T*>& found, Reach reach) const {
        for (Component* component : components_)
            if (T* match = component->as<T>()) found.push_back(match);
        if (reach == Reach::Self) return;
        for (const Object* child : children_)
            if (child->activeSelf_ || reach == Reach::AllDescendants) child->collect(found, reach);
    }

    void attach(Component& component, ComponentType& type);
    const WorldPose& worldPose() const {
        if (moved_) refreshWorldPose();
        return world_;
    }
    void refreshWorldPose() const;
    void markMoved();

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<Component*> components_;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = kOne;
    /// The angles as they were set, so that they read back without rounding.
    Vec3 localEuler_;
    bool hasLocalEuler_ = true;

    mutable bool moved_ = true;
    mutable WorldPose world_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
};

/// A new empty object in the scene.
Object& createObject(std::string name, Object* parent = nullptr);

/// A deep copy at the top of the scene, named after the original plus "(Clone)". Null for a null original.
Object* clone(const Object* original);
Object* clone(const Object* original, Vec3 position, Quat rotation = {});

/// Takes effect at the end of the current phase of the loop; until then the target lives on. Null is ignored.
void destroy(Object* object);
void destroy(Component* component);

/// The first active object of that name in the scene.
Object* findObject(std::string_view name);
std::vector<Object*> findObjects(std::string_view name, bool includeInactive);
const std::vector<Object*>& sceneRoots();

}  // namespace engine
