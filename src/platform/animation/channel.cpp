/*
 * Keeps the keys of one property in the order of time and works out the values between them. set
 * gathers the keys; finish then adds a key at 0, reduces a channel that stands still to one key
 * and works out the slopes. sample relies on that key at 0 to have a starting point for any time
 * from 0 on.
 */
#include <algorithm>

#include "platform/animation/clip.h"

namespace engine {
namespace {

using Key = Channel::Key;

Vec3 slopeBetween(const Key& from, const Key& to) {
    // An offset and an absolute value cannot be compared without the node's rest value, so the
    // slope between them is flat.
    return from.absolute == to.absolute ? (to.value - from.value) / (to.time - from.time) : Vec3{};
}

/// Flat at a turning point and never steep enough to overshoot.
float blendSlopes(float before, float after) {
    // A harmonic mean: slopes 1 and 3 give 1.5. A zero or opposite signs give 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Vec3 blendSlopes(Vec3 before, Vec3 after) {
    return {blendSlopes(before.x, after.x), blendSlopes(before.y, after.y), blendSlopes(before.z, after.z)};
}

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        // Holds the earlier value until the next key's own time, when keyAt moves on to it.
        case Ease::Step: return 0;
    }
    return t;
}

}  // namespace

void Channel::set(const Key& key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &Key::time);
    if (place != keys.end() && place->time == key.time) {
        *place = key;
    } else {
        keys.insert(place, key);
    }
}

void Channel::finish(Vec3 neutral, bool loops) {
    if (keys.empty()) return;
    if (keys.front().time > 0) set({0, neutral, Ease::Smooth});
    // Poses key every joint, but most joints stand still through a clip.
    const auto isLikeFirst = [this](const Key& key) {
        return key.value == keys[0].value && key.absolute == keys[0].absolute;
    };
    if (std::ranges::all_of(keys, isLikeFirst)) keys.resize(1);
    const std::size_t last = keys.size() - 1;
    for (std::size_t i = 1; i < last; ++i)
        keys[i].slope = blendSlopes(slopeBetween(keys[i - 1], keys[i]), slopeBetween(keys[i], keys[i + 1]));
    // The last and the first span share one slope, so that the motion runs through the wrap
    // without a kink.
    if (loops && last > 0)
        keys[0].slope = keys[last].slope =
            blendSlopes(slopeBetween(keys[last - 1], keys[last]), slopeBetween(keys[0], keys[1]));
}

const Key* Channel::keyAt(float time) const {
    const Key* found = nullptr;
    for (const Key& key : keys) {
        if (key.time > time) break;
        found = &key;
    }
    return found;
}

Vec3 Channel::sample(float time, Vec3 rest) const {
    const auto valueOf = [rest](const Key& key) { return key.absolute ? key.value : rest + key.value; };
    const Key& from = *keyAt(time);
    if (&from == &keys.back()) return valueOf(from);
    const Key& to = (&from)[1];
    const float span = to.time - from.time, t = (time - from.time) / span;
    const Vec3 value = valueOf(from) + (valueOf(to) - valueOf(from)) * eased(to.ease, t);
    if (to.ease != Ease::Smooth) return value;
    // Bends the smooth curve to the keys' slopes: halfway through a span of 10 steps, slopes of
    // 0.2 and 0 add 0.1 * 2.5 = 0.25.
    return value + (from.slope * (1 - t) - to.slope * t) * (span * t * (1 - t));
}

}  // namespace engine
