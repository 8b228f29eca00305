#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

/// Every shape fills the box of its part's size, centred on the origin.
enum class Shape : std::uint8_t {
    Box,
    Ball,
    /// Around y.
    Cylinder,
    /// A ramp: full height at +x, none at -x.
    Wedge,
    /// Around y; its tube is as thick as the part is high.
    Torus,
    // Flat shapes lie in the xy plane and are seen from both sides; texts and images read from -z.
    Quad,
    Disc,
    Star,
    /// Letters of the part's height, squeezed if they would be wider than the part.
    Text,
    Image,
    /// Never drawn; it only gives its model bounds.
    Volume,
};

enum class Finish : std::uint8_t {
    Lit,
    Unlit,
    /// Unlit and added to what is behind it.
    Glow,
};

struct Part {
    Shape shape = Shape::Box;
    Finish finish = Finish::Lit;
    /// A disc or quad that fades towards its rim.
    bool soft = false;
    /// Left out of its model's outline: eyes, buttons, stripes.
    bool noOutline = false;
    /// The points of a star, or the corners of a cylinder or disc; 0 is round.
    int sides = 0;
    Vec3 size = kOne;
    /// The radius of a box's or cylinder's edges.
    float round = 0;
    /// The width of a box's or cylinder's top over that of its bottom; 0 makes a pyramid or a cone.
    float taper = 1;
    /// The hole of a disc, or the dents of a star, as a share of the radius.
    float inner = 0;
    /// A flat shape keeps only what lies above this height from its middle, before its placement; its rim and soft
    /// edge stay where they are. Below its half height it is whole.
    float above = -1e30f;
    /// Of a soft disc: its opacity at the rim, as a share of its middle's, where it fades to that rather than to
    /// nothing. Such a rim is a hard edge, and takes `rimSides` corners where those are more than the rings inside
    /// it have.
    float rimOpacity = 0;
    int rimSides = 0;
    /// Alpha below 1 makes the part translucent.
    Color color;
    /// Into the model's space. May scale and mirror.
    Affine placement;
    /// The words of a text, or the sprite of an image.
    std::string text;
    /// Parts of one model with the same card, other than 0, are drawn in a scene as one picture of them, made once
    /// from where the eye first saw them and shown on a card facing it. They never show their outline.
    std::uint16_t card = 0;
};

/// In the model's space.
inline Bounds boundsOf(const Part& part) {
    const float flare = std::fmax(part.taper, 1.f);
    return Bounds{{}, abs(part.size) * Vec3{flare, 1, flare} / 2}.transformed(part.placement);
}

struct BakedModel;

/// All the shapes of one node, drawn as one mesh. Shared between a template and its clones.
struct Model {
    std::vector<Part> parts;
    Bounds bounds;
    /// The renderer's meshes, made when first drawn.
    mutable std::shared_ptr<BakedModel> baked;
};

}  // namespace engine
