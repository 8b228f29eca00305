#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Entity;

namespace detail {

struct Handle {
    std::uint32_t slot = 0, generation = 0;
};

struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 1;
    /// While a clone is being made: the copy of this slot's entity.
    Handle copy;
};

extern Slot* slots;
extern bool cloning;

inline bool isLive(Handle handle) {
    return handle.slot != 0 && slots[handle.slot].generation == handle.generation;
}

/// A handle that is copied as part of a clone follows its target into the clone.
inline Handle copied(Handle handle) {
    return cloning && isLive(handle) && slots[handle.slot].copy.slot != 0 ? slots[handle.slot].copy : handle;
}

}  // namespace detail

/// What objects and components have in common: a Ref can point at them.
class Entity {
public:
    Entity();
    Entity(const Entity& original);
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    detail::Handle handle() const { return handle_; }

private:
    detail::Handle handle_;
};

/// A weak reference to an object or a component: it reads as null once its target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : detail::Handle{}) {}
    Ref(const Ref& other) : handle_(detail::copied(other.handle_)) {}
    template <class Derived>
    requires(!std::is_same_v<T, Derived> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(other.get()) {}
    Ref& operator=(const Ref&) = default;

    T* get() const { return *this ? static_cast<T*>(detail::slots[handle_.slot].entity) : nullptr; }
    explicit operator bool() const { return detail::isLive(handle_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    detail::Handle handle_;
};

}  // namespace engine
