#pragma once

#include <typeinfo>
#include <vector>

#include "platform/ref.h"

namespace engine {

class Collider;
class Component;
class Object;
class Routine;

/// What the engine knows of one component class.
struct ComponentType {
    static constexpr int kLimit = 256;

    const std::type_info& id;
    Component* (*copy)(const Component&);
    bool steps, drawsFrames, drawsLateFrames, drawsGui;
    int index = nextIndex();
    /// The components of exactly this class that are enabled and active in the scene.
    std::vector<Component*> live;

    static int nextIndex();
};

/// A behaviour or a part of an object. Subclasses are copyable (a clone copies them) and keep their overrides public.
class Component : public Entity {
public:
    Component() = default;
    Component(const Component& original);

    Object& object() const { return *object_; }
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and on an object that is active in the scene. Only then does a component get callbacks.
    bool isLive() const { return liveIndex_ >= 0; }

    /// This component as a T, or null.
    template <class T>
    T* as() {
        if constexpr (std::is_same_v<T, Component>)
            return this;
        else
            return asSubclass<T>();
    }

    /// Runs the routine up to its first wait; it ends early when this component goes or its object is switched off.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    /// Inside the call that cloned or added it, or when its object first becomes active.
    virtual void onCreate() {}
    /// After its creator has returned and before its first step or frame.
    virtual void onStart() {}
    virtual void onStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    /// Twice a frame: layout, then repaint.
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onPause(bool /*paused*/) {}
    /// Only if onCreate ran.
    virtual void onDestroy() {}
    /// At once, whenever isLive() changes. These two must not add, destroy or switch anything.
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// A clip keyed the opacity of this component's object.
    virtual void onOpacityKey(float /*alpha*/) {}

    /// Lower goes first; equal orders go in the order of creation.
    virtual int stepOrder() const { return 0; }

private:
    friend class Object;
    friend struct Lifecycle;

    template <class T>
    T* asSubclass() {
        static signed char known[ComponentType::kLimit];
        signed char& answer = known[type_->index];
        if (answer == 0) answer = dynamic_cast<T*>(this) ? 1 : -1;
        return answer > 0 ? static_cast<T*>(this) : nullptr;
    }

    Object* object_ = nullptr;
    ComponentType* type_ = nullptr;
    int liveIndex_ = -1;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
};

template <class T>
ComponentType& componentType() {
    using Inherited = void (Component::*)();
    static ComponentType type{
        .id = typeid(T),
        .copy = [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); },
        .steps = !std::is_same_v<decltype(&T::onStep), Inherited>,
        .drawsFrames = !std::is_same_v<decltype(&T::onFrame), Inherited>,
        .drawsLateFrames = !std::is_same_v<decltype(&T::onLateFrame), Inherited>,
        .drawsGui = !std::is_same_v<decltype(&T::onGui), Inherited>,
    };
    return type;
}

/// Visits the live components of exactly the class T. The visitor must not add, destroy or switch any of them.
template <class T, class Visitor>
void forEachLive(Visitor&& visit) {
    for (Component* component : componentType<T>().live) visit(static_cast<T&>(*component));
}

}  // namespace engine
