#pragma once

#include <string_view>

#include "platform/math.h"

// The immediate-mode GUI, for use inside Component::onGui. It paints only on the repaint event.
namespace engine {

struct Font;
struct Sprite;

enum class GuiEvent { Layout, Repaint };
GuiEvent guiEvent();

/// "heading" (also "Boulder Regular"), "body" or "speech"; null, and recorded as missing, for any other name.
const Font* findFont(std::string_view name);

/// Where a text sits in its rectangle, row by row.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct GuiStyle {
    /// Null is the heading font.
    const Font* font = nullptr;
    /// In pixels.
    int fontSize = 16;
    Color textColor = kBlack;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

/// Multiplies everything drawn. White again at the start of every event.
Color guiColor();
void setGuiColor(Color color);

/// Stretched over the rectangle; null draws nothing.
void drawSprite(Rect area, const Sprite* sprite);
void fillRect(Rect area, Color color = kWhite);
/// A text that does not fit runs over the rectangle's edges. `outline` is in pixels.
void drawLabel(Rect area, std::string_view text, const GuiStyle& style, float outline = 0, Color outlineColor = kBlack);

}  // namespace engine
