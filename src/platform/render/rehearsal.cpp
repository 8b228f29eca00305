#include "platform/render/rehearsal.h"

#include "platform/render/baked_model.h"

namespace engine::render {
namespace {

constexpr Affine kNoSize{{}, {}, {}, {}};

GhostDraw ghost() {
    static const Model& box = *new Model{{Part{}}};
    return {nullptr, {{&chunksOf(box).front().mesh(0, false), {kNoSize}}}, true};
}

ImageDraw image() {
    static auto& texture = *new GlObject;
    // No power of two, like nearly every sprite.
    if (!texture) texture = createTexture(3, 3, GL_RGBA8);
    return {kNoSize, texture.name(), kWhite};
}

const Trail* trail() {
    static Trail& still = *new Trail;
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
        default: break;
    }
}

}  // namespace engine::render
