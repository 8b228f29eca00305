/*
 * Scales the parent fighter up, holds the size, scales it down again and then removes itself, all
 * timed by stateFrame. If the parent goes first, the effect ends at once.
 */
#include "stages/props/grow_power.h"

namespace {

// Growth runs on steps 1 to 99. At 0.01 a step, a scale of 1.5 reaches 2.1 after about 60 of them.
constexpr int kGrowUntil = 100, kShrinkAfter = 900, kEndAfter = 1020;
constexpr float kRate = 0.01f;
constexpr Vec3 kGiant{2.1f, 2.2f, 2.1f}, kShrunk{1.5f, 1.6f, 1.5f};

// Both keep the sign, which mirrors a fighter who faces left.
float grown(float size, float limit) {
    return std::fabs(size) < limit ? size + std::copysign(kRate, size) : size;
}
float shrunk(float size, float limit) {
    return std::fabs(size) > limit ? size - std::copysign(kRate, size) : size;
}

void resize(Object& object, float (*change)(float, float), Vec3 limit) {
    const Vec3 scale = object.localScale();
    object.setLocalScale({change(scale.x, limit.x), change(scale.y, limit.y), change(scale.z, limit.z)});
}

}  // namespace

void CharQuillonSuper::onStep() {
    ++stateFrame;
    if (!objParent) return engine::destroy(&object());
    if (stateFrame < kGrowUntil) resize(objParent->object(), grown, kGiant);
    if (stateFrame > kShrinkAfter) resize(objParent->object(), shrunk, kShrunk);
    if (stateFrame > kEndAfter) engine::destroy(&object());
}
