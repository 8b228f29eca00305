#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/model.h"
#include "platform/render/gl.h"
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

}  // namespace engine::render
