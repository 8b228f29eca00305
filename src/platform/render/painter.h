#pragma once

#include <optional>
#include <string_view>

#include "platform/gui.h"

// The batched 2D painter. Later calls paint over earlier ones; y points down. Outside a drawn frame it paints nothing.
namespace engine::paint {

/// An affine map of the plane: where the two axes and the origin go.
struct Transform {
    Vec2 x{1, 0}, y{0, 1}, origin;

    /// Scales, then turns clockwise, both about `pivot`.
    static Transform about(Vec2 pivot, Vec2 scale, float degrees = 0) {
        const float cosine = std::cos(degrees * kDegToRad), sine = std::sin(degrees * kDegToRad);
        const Transform linear{Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, {}};
        return {linear.x, linear.y, pivot - linear.direction(pivot)};
    }

    constexpr Vec2 direction(Vec2 v) const { return x * v.x + y * v.y; }
    constexpr Vec2 point(Vec2 v) const { return direction(v) + origin; }
    constexpr Transform operator*(const Transform& o) const {
        return {direction(o.x), direction(o.y), point(o.origin)};
    }
};

/// Whether anything painted now will be seen.
bool isPainting();

/// From the units of everything painted after it to screen pixels. Sprites and texts stay sharp at any scale.
void setTransform(const Transform& transform);
/// In screen pixels, whatever the transform.
void setClip(std::optional<Rect> clip);

/// What is painted from here to `endKeeping` is painted as layers, each begun by `nextLayer` with a key that stays
/// its own from frame to frame. With a software rasteriser, layers that have stood still for some frames are kept as
/// a picture and set over the scene from it, in place of being painted again, and the others are painted over that
/// picture, which changes nothing for a layer that no layer painted before it overlaps. The picture is painted again
/// only where a layer that it holds changes, goes or comes to be kept.
void beginKeeping();
void nextLayer(const void* key);
void endKeeping();

void rect(Rect area, Color color);

constexpr Rect kWholeSprite{0, 0, 1, 1};

/// Stretches `part` of the sprite, in shares of its size from its top-left corner, over `area`.
void sprite(Rect area, const Sprite& sprite, Color color = kWhite, Rect part = kWholeSprite);
/// Keeps the corners, `border` of the sprite's own pixels wide, at that many units and stretches the rest.
void slicedSprite(Rect area, const Sprite& sprite, float border, Color color = kWhite);
/// The size that its file or picture declares. Needs no display.
Vec2 spriteSize(const Sprite& sprite);

struct Panel {
    /// The fill runs from `top` to `bottom`.
    Color top, bottom;
    float radius = 0;
    /// How far the top edge lies to the right of the bottom edge. The panel stays inside its rectangle.
    float slant = 0;
    /// Inside the edge.
    float border = 0;
    Color borderColor = kBlack;
    /// Blurs the edge over this width, for shadows and glows.
    float softness = 0;
    /// Fades the panel as a whole.
    float opacity = 1;
};
void panel(Rect area, const Panel& look);

struct TextStyle {
    /// Null is the heading font.
    const Font* font = nullptr;
    /// The height of the em; capitals are about 0.7 of it.
    float size = 24;
    /// Its alpha also fades the outline and the shadow.
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Breaks lines between words at the rectangle's width. A line feed always breaks.
    bool wrap = false;
    /// Takes a smaller size until the text fits the rectangle.
    bool shrinkToFit = false;
    /// From one line to the next, in ems.
    float lineSpacing = 1.15f;
    float outline = 0;
    Color outlineColor = kBlack;
    /// Zero for no shadow.
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.5f};
};

/// The text is UTF-8.
void text(Rect area, std::string_view text, const TextStyle& style);

struct TextExtent {
    /// A single line counts as one em high.
    Vec2 size;
    /// Smaller than the style's when the text had to shrink.
    float fontSize = 0;
    int lines = 0;
};
/// The room that the text takes when painted in a rectangle of size `room`. Needs no display.
TextExtent measureText(std::string_view text, const TextStyle& style, Vec2 room);

}  // namespace engine::paint
