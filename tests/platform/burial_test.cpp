/*
 * Puts a small pebble inside or beside a larger cover part and checks that the whole surface of a
 * hidden pebble is dropped and a visible one is left untouched. Each case tessellates the pebble
 * afresh, hands both parts to `Burial` and compares the index count after `dropBuried` with the
 * count before.
 */
#include "platform/render/burial.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(Burial, DropsOnlyWhatAnotherPartHides) {
    constexpr float kTolerance = 0.01f;
    const struct {
        const char* what;
        Part cover;
        Vec3 pebbleAt;
        bool isHidden;
    } cases[] = {
        {"in a box's corner", {.size = kOne * 2}, {0.85f, 0.85f, 0.85f}, true},
        {"where that corner is rounded off", {.size = kOne * 2, .round = 0.8f}, {0.85f, 0.85f, 0.85f}, false},
        {"in a ball", {.shape = Shape::Ball, .size = {4, 1, 1}}, {1.5f, 0, 0}, true},
        {"beside a ball", {.shape = Shape::Ball, .size = {4, 1, 1}}, {1.7f, 0.4f, 0}, false},
        {"in a cone's foot", {.shape = Shape::Cylinder, .size = kOne * 2, .taper = 0}, {0.6f, -0.8f, 0}, true},
        {"beside its tip", {.shape = Shape::Cylinder, .size = kOne * 2, .taper = 0}, {0.6f, 0.8f, 0}, false},
        {"in a ring's hole", {.shape = Shape::Torus, .size = {4, 1, 4}}, {}, false},
    };
    for (const auto& [what, cover, pebbleAt, isHidden] : cases) {
        const Part pebble{.size = kOne * 0.1f, .placement = Affine::of(pebbleAt, {}, kOne)};
        // The pebble is among the parts as well, so `dropBuried` must not take it as hidden by
        // itself.
        const Part* parts[] = {&cover, &pebble};
        Surface surface = tessellate(pebble, kTolerance);
        const std::size_t whole = surface.indices.size();
        Burial(parts, kTolerance).dropBuried(surface, pebble);
        EXPECT_EQ(surface.indices.size(), isHidden ? 0 : whole) << what;
    }
}

}  // namespace
}  // namespace engine::render
