/*
 * Paints the canvases from the placements the layout computes. drawCanvases goes through them in
 * drawing order, and draw sets the transform and clip of each before it paints the selection ring,
 * the image and the text, in that order. Colours come from tintOf, which gathers the effect of the
 * parents, so fading a group or pressing a button also changes what lies inside it. A second path
 * works out how many pixels sprites cover and passes that to the renderer ahead of the painting.
 */
#include <algorithm>
#include <cmath>

#include "platform/localisation.h"
#include "platform/render/sprites.h"
#include "platform/system/backends.h"
#include "platform/text_size.h"
#include "platform/ui/layout.h"

namespace engine {
namespace {

constexpr Color kDimmed{0.6f, 0.6f, 0.66f, 0.85f};
constexpr Color kPressed{0.78f, 0.78f, 0.82f};
// Above 1 to brighten, so limited() has to cap the product: 0.5 becomes 0.54, while 1 stays 1.
constexpr Color kHovered{1.08f, 1.08f, 1.08f};
constexpr Color kShadow{0.04f, 0.02f, 0.1f, 0.45f};
constexpr float kRingWidth = 5, kRingRadius = 14;

// The first match wins: a control that is not interactable looks dimmed even while pressed, and a
// press hides the hover. Only the control's own flag counts here, not that of a CanvasGroup above
// it.
Color feedbackOf(const Selectable& control) {
    if (!control.interactable) return kDimmed;
    if (ui::isPressed(control)) return kPressed;
    return ui::isHovered(control) && control.enabled() ? kHovered : kWhite;
}

/// What the groups and controls at and above an object do to its colours.
Color tintOf(const Object& object) {
    // Starts from the parent's tint, so effects multiply down the tree: a group of alpha 0.5
    // inside another of 0.5 leaves 0.25.
    Color tint = object.parent() ? tintOf(*object.parent()) : kWhite;
    if (const CanvasGroup* group = object.get<CanvasGroup>()) tint.a *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (const Selectable* control = object.get<Selectable>()) tint = tint * control->tint * feedbackOf(*control);
    return tint;
}

Color limited(Color color) {
    return {std::min(color.r, 1.0f), std::min(color.g, 1.0f), std::min(color.b, 1.0f), std::clamp(color.a, 0.0f, 1.0f)};
}

// The alpha travels as the opacity of the whole panel, and the colours stay solid. The slant is a
// share of the height: 0.2 on an area 50 high leans by 10.
paint::Panel plate(Rect area, const Image::Panel& shape, Color color) {
    const Color solid = color.withAlpha(1);
    return {
        .top = solid, .bottom = solid, .radius = shape.radius, .slant = shape.slant * area.height, .opacity = color.a};
}

// A larger plate that the image is then painted over, so that only its rim remains visible. It
// follows the image's own panel shape where there is one.
void drawRing(Rect area, const Image* image, float alpha) {
    Image::Panel shape = image && image->panel.shown ? image->panel : Image::Panel{.radius = kRingRadius, .shade = {}};
    shape.radius += kRingWidth;
    // The ring is 10 taller than the area, so its slant grows too. With a slant of 0.4 it leans 4
    // further, and each side gets 7 instead of 5 to make room for that.
    const float wider = kRingWidth * (1 + std::fabs(shape.slant));
    area = {area.x - wider, area.y - kRingWidth, area.width + 2 * wider, area.height + 2 * kRingWidth};
    paint::panel(area, plate(area, shape, kWhite.withAlpha(alpha)));
}

void drawPanel(Rect area, const Image::Panel& shape, Color color) {
    // Painted first so that the panel covers it, and faded with the panel's own alpha.
    if (shape.shadow > 0) {
        const Rect below{area.x + shape.shadow / 2, area.y + shape.shadow, area.width, area.height};
        paint::panel(below, plate(area, shape, kShadow.withAlpha(kShadow.a * color.a)));
    }
    paint::Panel look = plate(area, shape, color);
    // The bottom colour is the top one times the shade, which makes a vertical gradient.
    look.bottom = look.top * shape.shade;
    look.border = shape.border;
    look.borderColor = shape.borderColor;
    paint::panel(area, look);
}

Rect filledPart(Rect area, const Image& image) {
    if (image.fill == Image::Fill::Horizontal) return {area.x, area.y, area.width * image.fillAmount, area.height};
    // The vertical fill rises from the bottom, and y points down: a quarter of an area 100 high
    // starts 75 below its top.
    return {area.x, area.y + area.height * (1 - image.fillAmount), area.width, area.height * image.fillAmount};
}

void drawImage(const ui::Placement& placement, const Image& image, Color tint) {
    const Color color = limited(image.color * tint);
    // Written as a negation so that a fill amount that is not a number is skipped too.
    if (color.a <= 0 || !(image.fillAmount > 0)) return;
    const Rect area = placement.area();
    // A partial fill cuts the picture with the clip instead of squeezing it into a smaller area.
    // Clips are in screen pixels, hence onScreen, and the placement's own clip still holds.
    if (image.fillAmount < 1) {
        const Rect part = placement.onScreen(filledPart(area, image));
        paint::setClip(ui::overlap(part, placement.clip.value_or(part)));
    }
    if (image.sprite && image.slice > 0)
        paint::slicedSprite(area, *image.sprite, image.slice, color);
    else if (image.sprite)
        paint::sprite(area, *image.sprite, color);
    else if (image.panel.shown)
        drawPanel(area, image.panel, color);
    // Takes the fill's clip away again, or the text that draw paints next would be cut as well.
    paint::setClip(placement.clip);
}

// The anchor is computed by adding the alignment to the left anchor of a row, so the three anchors
// of a row must follow one another in the order of Text::Align.
paint::TextStyle styleOf(const Text& text, Color tint) {
    const TextAnchor row = text.top ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    return {.font = findFont(text.heading ? "heading" : "speech"),
            .size = text.size,
            .color = limited(text.color * tint),
            .anchor = TextAnchor(static_cast<int>(row) + static_cast<int>(text.align)),
            .wrap = text.wrap,
            .shrinkToFit = true,
            .outline = text.outline,
            .outlineColor = text.outlineColor,
            .shadowOffset = {0, text.outline * 0.8f},
            .shadowColor = text.outlineColor};
}

void draw(const ui::Placement& placement) {
    const Object& object = *placement.object;
    const Image* image = object.get<Image>();
    const Text* text = object.get<Text>();
    if (!image && !text) return;
    const Color tint = tintOf(object);
    paint::setTransform(placement.toScreen);
    paint::setClip(placement.clip);
    // The ring needs the selected object itself to be a usable control; a selected parent gives
    // none to its children.
    const Selectable* control = &object == selectedObject() ? object.get<Selectable>() : nullptr;
    if (control && control->ring && control->isUsable()) drawRing(placement.area(), image, tint.a);
    if (image && image->enabled()) drawImage(placement, *image, tint);
    if (text && text->enabled()) paint::text(placement.area(), text->text, styleOf(*text, tint));
}

/// The pixels that an object of a canvas covers.
Vec2 pixelsOf(const ui::Placement& placement) {
    // The lengths of the transformed axes give the scale whatever the rotation. An object of 100
    // by 50 at scale 2, turned by 90 degrees, gives 200 by 100, which are the sprite's own sides
    // and not its box on screen.
    const paint::Transform& toScreen = placement.toScreen;
    return {std::fabs(placement.size.x) * std::hypot(toScreen.x.x, toScreen.x.y),
            std::fabs(placement.size.y) * std::hypot(toScreen.y.x, toScreen.y.y)};
}

/// The sprite of each image on and below the object that is drawn whole, with the pixels that it would cover.
template <class Visit>
void forEachWholeSprite(const Object& object, const Visit& visit) {
    // Neither activeSelf nor enabled is asked, so pictures that are still hidden are included.
    // Objects on no canvas have no size in pixels and are passed over.
    const Image* image = object.get<Image>();
    if (image && image->sprite && image->slice <= 0)
        if (const std::optional<ui::Placement> placement = ui::placementOf(object))
            visit(*image->sprite, pixelsOf(*placement));
    for (const Object* child : object.children()) forEachWholeSprite(*child, visit);
}

}  // namespace

void drawPicturesAhead(const Object& object) {
    forEachWholeSprite(object, render::drawAhead);
}

// For a sprite that the place does not hold yet: only the size is taken from the place.
void drawPictureAhead(const Object& place, const Sprite* sprite) {
    if (!sprite) return;
    if (const std::optional<ui::Placement> placement = ui::placementOf(place))
        render::drawAhead(*sprite, pixelsOf(*placement));
}

bool arePicturesWhole(const Object& object) {
    bool isWhole = true;
    forEachWholeSprite(object, [&](const Sprite& sprite, Vec2 pixels) {
        // Sprites that are not pictures count as whole, and so does a tree without sprites. After
        // the first failure the walk goes on but asks the renderer nothing more.
        isWhole = isWhole && (!render::isPicture(sprite) || render::isDrawnWhole(sprite, pixels));
    });
    return isWhole;
}

void Text::followLanguage() {
    // dispatchUiEvents calls this for each live text, so the remembered language saves translating
    // again while nothing has changed.
    if (term.empty() || language_ == currentLanguage()) return;
    language_ = currentLanguage();
    text = translate(term);
}

Vec2 naturalSize(const Text& text, float width) {
    // With no height to fit into, it does not shrink.
    return paint::measureText(text.text, styleOf(text, kWhite), {width, 0}).size;
}

void drawCanvases() {
    if (!paint::isPainting()) return;
    paint::beginKeeping();
    for (const ui::Placement& placement : ui::layOutCanvases()) {
        paint::nextLayer(placement.object);
        draw(placement);
    }
    paint::endKeeping();
    // The last object's transform and clip would otherwise carry over into whatever is painted
    // next.
    paint::setTransform({});
    paint::setClip(std::nullopt);
}

}  // namespace engine
