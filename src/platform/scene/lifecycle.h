#pragma once

#include "platform/scene.h"

namespace engine {

detail::Handle reserveHandle();

/// A rotation as it appears inside a space whose scale mirrors some axes.
constexpr Quat mirroredBy(Quat rotation, Vec3 scale) {
    const float x = scale.x < 0 ? -1 : 1, y = scale.y < 0 ? -1 : 1, z = scale.z < 0 ? -1 : 1;
    return {rotation.x * y * z, rotation.y * x * z, rotation.z * x * y, rotation.w};
}

/// The engine's side of objects and components: making, waking, calling and ending them.
struct Lifecycle {
    static Object& newObject(std::string name, Object* parent, bool isTemplate);
    /// A deep copy that is not yet awake, with its inner references remapped.
    static Object& copyTree(const Object& original, Object* parent, bool isTemplate);
    static void link(Object& object, Object* parent);
    static void unlink(Object& object);

    /// Brings activeInHierarchy and isLive up to date below an object, then calls onCreate where it is due.
    static void refreshActivity(Object& object);
    static void refreshActivity(Component& component);

    static void destroyNow(Object& object);
    static void destroyNow(Component& component);

    /// Carries out the destructions that were asked for, then starts what is new, until neither is left.
    static void endPhase();

    static void stepAll();
    static void frameAll();
    static void lateFrameAll();
    static void guiAll();
    static void pauseAll(bool paused);

private:
    using Woken = std::vector<Ref<Component>>;

    static Object& copyNode(const Object& original, Object* parent, bool isTemplate);
    static void updateActivity(Object& object, Woken& woken);
    static void setLive(Component& component, bool live, Woken& woken);
    static void create(const Woken& woken);
    static void start(Component& component);
    static void announceEnd(Component& component);
    static void free(Object& object);
};

/// Resumes each routine that was waiting when this frame began.
void markWaitingRoutines();
void resumeRoutines();

}  // namespace engine
