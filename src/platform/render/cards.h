#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/model.h"
#include "platform/render/gl.h"
#include "platform/render/mesh.h"
#include "platform/render/view.h"

namespace engine {
class Lighting;
}

namespace engine::render {

/// The parts of one card, in the model's space.
struct CardParts {
    std::vector<const Part*> parts;
    Bounds bounds;
};

/// A texture that holds the pictures of many cards, shared by every sheet drawn into it.
struct CardPage;

/// The pictures of a chunk's cards, each drawn as the eye saw it, on a card square to the eye where it stood then.
struct CardSheet {
    struct Card {
        /// Into the model's space, from the square between -0.5 and 0.5. None for a card drawn with no picture.
        Affine plane;
        /// Of the page's texture, from the corner that is its first row.
        Rect texels;
        /// Round what the picture covers, in the square, counterclockwise: a card drawn as a rectangle would cost
        /// the rasteriser a third more pixels.
        std::vector<Vec2> outline;
        /// Of the outline, by `trianglesOf`.
        std::vector<std::uint32_t> triangles;
    };

    std::shared_ptr<const CardPage> page;
    std::vector<Card> cards;
    /// How wide a pixel of the view that they were drawn for was, at a distance of 1.
    float pixel = 0;

    /// Once drawn, and until the graphics driver's context is lost.
    explicit operator bool() const;
    /// Drawn, and with detail enough for the view: one that has grown a lot, in a larger window, draws them again.
    bool serves(const View& view) const;
    GLuint texture() const;
};

/// Draws the pictures of the cards of a model placed by `toWorld`, with half as much detail again as the view gives
/// them. Leaves the target that was bound, and its viewport.
CardSheet drawCards(std::span<const CardParts> cards, const Affine& toWorld, const View& view,
                    const Lighting& lighting);

/// Pictures of a small model that stands upright and turns only about its upright, drawn ahead with the mesh that the
/// scene draws of it, outlined, for the eyes of the band about the one that first saw it: a side-scrolling camera sees
/// it from a narrow band of angles. Each keeps the depth it was drawn with, so that what stands in front of it or
/// behind it, or in it, shows so.
struct PictureSet {
    struct Picture {
        /// Into the model's space, from the square between -0.5 and 0.5.
        Affine plane;
        /// The way its eye looked, in the model's space.
        Vec3 along;
        /// From its eye to the plane, and its eye's near plane, in the world's units.
        float distance = 0, nearPlane = 0;
        Rect texels;
        std::vector<Vec2> outline;
        std::vector<std::uint32_t> triangles;
        std::shared_ptr<const CardPage> page;
    };

    /// By elevation, then by azimuth; those not drawn yet have no page.
    std::vector<Picture> pictures;
    /// In degrees, of the first.
    float leastElevation = 0;
    /// The world's units across a texel, and the mesh's coarseness.
    float texel = 0;
    int coarseness = 0;
    /// The model's, and its middle in its space.
    Vec3 scale, middle;
    /// How far the model reaches from its middle, in the world.
    float reach = 0;
    /// Of the view that they were drawn for, as `CardSheet::pixel`.
    float pixel = 0;
    std::size_t drawn = 0;

    /// Begun, with detail enough for the view, drawn with that coarseness, and until the driver's context is lost.
    bool serves(const View& view, int coarseness) const;
    bool isWhole() const { return drawn == pictures.size(); }
};

/// Goes on drawing the set's pictures of a model placed by `toWorld`, beginning it anew for `view` unless it serves,
/// until the deadline. Leaves the target that was bound, and its viewport.
void drawPictures(PictureSet& set, const CardParts& model, const Mesh& mesh, int coarseness, const Affine& toWorld,
                  const View& view, const Lighting& lighting, std::chrono::steady_clock::time_point deadline);

/// A picture shown on its card: `plane` maps the square from -0.5 to 0.5 into the world, and the depth it keeps lies
/// `along` the way its eye looked.
struct PictureDraw {
    Affine plane;
    Vec3 along;
    float distance, nearPlane, reach;
    Rect texels;
    std::span<const Vec2> outline;
    std::span<const std::uint32_t> triangles;
    GLuint color, depth;
};

/// The picture that shows the model as placed by `toWorld`, from the view's eye, without enlarging it; none when none
/// of the set does.
std::optional<PictureDraw> pictureOf(const PictureSet& set, const Affine& toWorld, const View& view);

/// A software rasteriser compiles the clearing of a part of a page when it first meets it, on the calling thread: 6 to
/// 8 ms more of a frame under the ready state's black that made a stage's first page. This clears a part of a page of
/// a few texels of each kind.
void warmUpPages();

/// A software driver may go on counting a page as drawn into long after that drawing is rasterised, and then each draw
/// that reads the page waits for all that was handed over before it: one of the ring's pages of pictures, a different
/// one in each process or none, held every frame for 2 ms so. A page read from a copy made later does not wait. This
/// copies one page that was drawn into before this frame and not since, in place: call it once a frame, when the
/// rasteriser has finished the frame before.
void copySettledPage();

/// Read at the nearest texel, as the depth of pictures is.
GlObject createDepthTexture(int width, int height);

/// With the figures, in one call for each page.
void showPictures(std::span<const PictureDraw> pictures, const View& view);

}  // namespace engine::render
