/*
 * Adds draws that cover no pixels to the list, one kind in each of frames 1 to 5 and none in other
 * frames. The list holds pointers to the models and the trail made here, which stay valid because
 * these are made once and never freed.
 */
#include "platform/render/rehearsal.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/render/baked_model.h"

namespace engine::render {
namespace {

constexpr Affine kNoSize{{}, {}, {}, {}};

GhostDraw ghost() {
    static const Model& box = *new Model{{Part{}}};
    return {nullptr, {{&chunksOf(box).front().mesh(0, false), {kNoSize}}}, true};
}

/// Two meshes of one tree, which are drawn merged.
std::array<MeshDraw, 2> pair() {
    // The second box makes this mesh differ from that of `box`, while both draws still name `box`
    // as their tree.
    static const Model& twoBoxes = *new Model{{Part{}, Part{.placement = Affine::of(kRight, {}, kOne)}}};
    static const Model& box = *new Model{{Part{}}};
    return {{{&chunksOf(box).front().mesh(0, true), {kNoSize}, &box},
             {&chunksOf(twoBoxes).front().mesh(0, true), {kNoSize}, &box}}};
}

ImageDraw image() {
    static auto& texture = *new GlObject;
    // No power of two, like every sprite and picture.
    if (!texture) texture = createTexture(3, 3, GL_RGBA8);
    return {kNoSize, texture.name(), kWhite};
}

const Trail* trail() {
    static Trail& still = *new Trail;
    // `addRibbon` lays four quads between two rungs and none for a single one. Both rungs hold the
    // same points, so the quads have no area.
    still.rungs.resize(2);
    return &still;
}

}  // namespace

void addRehearsal(DrawList& list, int frame) {
    // The very first frame has enough to do.
    switch (frame) {
        case 1: list.blended.push_back({0, ghost()}); break;
        case 2: list.blended.push_back({0, image()}); break;
        case 3: list.blended.push_back({0, trail()}); break;
        case 4: list.blended.push_back({0, TextDraw{kNoSize, "A", {1, 1}, kWhite}}); break;
        case 5: std::ranges::copy(pair(), std::back_inserter(list.figures)); break;
        default: break;
    }
}

}  // namespace engine::render
