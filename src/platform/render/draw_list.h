#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/graphics.h"
#include "platform/render/cards.h"
#include "platform/render/mesh.h"

namespace engine::render {

struct MeshDraw {
    const Mesh* mesh;
    Instance instance;
    /// Meshes with the same tree are drawn as one: it is the object at the top of theirs. Null for one drawn alone.
    const void* tree = nullptr;
};

/// The opaque parts of an object that fades as a whole. Only their nearest surface shows, not their insides.
struct GhostDraw {
    const Object* root;
    std::vector<MeshDraw> meshes;
    /// A single shape hides nothing of itself.
    bool overlaps = false;
};

/// `plane` maps the square from -0.5 to 0.5 into the world; the colour is premultiplied.
struct ImageDraw {
    Affine plane;
    GLuint texture;
    Color color;
};

/// Centred on the origin of `plane`, in capitals `size.y` high, and no wider than `size.x`.
struct TextDraw {
    Affine plane;
    std::string_view text;
    Vec2 size;
    Color color;
    bool outlined = false;
};

/// The picture of a card: `plane` maps the square from -0.5 to 0.5 into the world.
struct CardDraw {
    Affine plane;
    GLuint texture;
    Rect texels;
    Color tint;
    /// In the square; the whole of it when empty.
    std::span<const Vec2> outline;
    /// Of the outline, in threes.
    std::span<const std::uint32_t> triangles;
};

struct BlendedDraw {
    float depth;
    std::variant<MeshDraw, GhostDraw, ImageDraw, TextDraw, const Trail*> what;
    /// Where it was gathered, which orders draws at one depth: a sign lies over the glow of its own shapes.
    std::uint32_t order = 0;
    /// The least depth of any of it, where known.
    float nearest = -INFINITY;
};

class Chunk;

/// A picture's part whose mesh was not made in time, to be made later from the model that the list keeps.
struct UnmadeDraw {
    Chunk* chunk;
    int coarseness;
    bool outline;
    Instance instance;
    /// The first of the two places it has among what is blended: its translucent parts, then its ghost.
    std::uint32_t order;
    const void* tree;
    /// Of its ghost, if it fades: only told apart from others, since it may be gone.
    const Object* root;
    bool overlaps;
    float depth;
    /// How far it reaches nearer and further than `depth`.
    float reach;
};

/// What one camera sees, with every mesh and texture made. A scene's list points into the scene, so it is drawn at
/// once; a picture's keeps what it points to, and lasts as long as it takes to draw.
struct DrawList {
    View view;
    Lighting lighting;
    /// Shadows are drawn after the scenery and before the outlined figures, whose feet they would darken.
    std::vector<MeshDraw> scenery, shadows, figures;
    /// Drawn with the scenery.
    std::vector<CardDraw> cards;
    /// Figures drawn as pictures of themselves, with the figures.
    std::vector<PictureDraw> pictures;
    /// From far to near.
    std::vector<BlendedDraw> blended;
    /// A picture's models, which hold its meshes and the words of its signs, and copies of its other texts.
    std::vector<std::shared_ptr<const Model>> models;
    std::deque<std::string> texts;
    /// The greatest depth of any of the figures.
    float figuresFarthest = -INFINITY;
    /// Some of what is in view was left out, its meshes not made yet.
    bool isPartial = false;
    /// A picture's parts whose meshes are still to be made, in the order gathered.
    std::vector<UnmadeDraw> unmade;

    bool isEmpty() const {
        return scenery.empty() && cards.empty() && shadows.empty() && figures.empty() && pictures.empty() &&
               blended.empty();
    }
    /// How many of the first of what is blended lie wholly behind every figure, with no shadow to come between: drawn
    /// before the figures instead of after them, they show the same, and stand still with the backdrop.
    std::size_t blendedBehind() const;
};

/// `curveError` is how many pixels a curve may stray from its true shape. Past `makeUntil`, what has no mesh yet is
/// left out rather than made.
DrawList gatherScene(float curveError, std::optional<std::chrono::steady_clock::time_point> makeUntil = std::nullopt);
/// Keeps what it points to, so that it can be drawn after the picture's scene has gone. Past `makeUntil`, what has no
/// mesh yet is put off, to be made by `makeUnmade`.
DrawList gatherPicture(const Object& scene, Vec2 pixels, float curveError,
                       std::optional<std::chrono::steady_clock::time_point> makeUntil = std::nullopt);
/// Makes the meshes that a picture's list put off, until the deadline. True once there are none left.
bool makeUnmade(DrawList& list, std::chrono::steady_clock::time_point deadline);

}  // namespace engine::render
