/*
 * Keeps the current GUI event and tint, and hands sprites, rectangles and labels to the painter
 * only during a Repaint while it is painting.
 */
#include "platform/gui.h"

#include "platform/render/painter.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

GuiEvent currentEvent = GuiEvent::Layout;
Color currentColor;

/// Puts the painter back to plain screen pixels.
bool readyToPaint() {
    // Tested first, so that a refused draw leaves the painter's transform and clip as they were.
    if (currentEvent != GuiEvent::Repaint || !paint::isPainting()) return false;
    paint::setTransform({});
    paint::setClip({});
    return true;
}

}  // namespace

GuiEvent guiEvent() {
    return currentEvent;
}

void setGuiEvent(GuiEvent event) {
    currentEvent = event;
    // A tint set during one event does not carry over into the next.
    currentColor = kWhite;
}

Color guiColor() {
    return currentColor;
}

void setGuiColor(Color color) {
    currentColor = color;
}

void drawSprite(Rect area, const Sprite* sprite) {
    if (sprite && readyToPaint()) paint::sprite(area, *sprite, currentColor);
}

void fillRect(Rect area, Color color) {
    if (readyToPaint()) paint::rect(area, color * currentColor);
}

void drawLabel(Rect area, std::string_view text, const GuiStyle& style, float outline, Color outlineColor) {
    if (!readyToPaint()) return;
    // The outline takes the tint with its alpha replaced by 1, so a tint of alpha 0.5 reaches the
    // text's colour but not the outline's.
    paint::text(area, text,
                {.font = style.font,
                 .size = static_cast<float>(style.fontSize),
                 .color = style.textColor * currentColor,
                 .anchor = style.alignment,
                 .wrap = style.wordWrap,
                 .outline = outline,
                 .outlineColor = outlineColor * currentColor.withAlpha(1)});
}

}  // namespace engine
