#pragma once

#include <optional>
#include <vector>

#include "platform/render/painter.h"
#include "platform/ui.h"

namespace engine::ui {

/// Where an object of a canvas lies.
struct Placement {
    const Object* object = nullptr;
    /// From the object's own units (origin at its centre, y down) to screen pixels.
    paint::Transform toScreen;
    Vec2 size;
    std::optional<Rect> clip;

    Rect area() const { return {-size.x / 2, -size.y / 2, size.x, size.y}; }
    /// The upright box, in pixels, around a rectangle of the object's own units.
    Rect onScreen(Rect local) const;
    /// Turns a stretch of pixels into the object's own units.
    Vec2 localDirection(Vec2 pixels) const;
    bool covers(Vec2 point) const;
};

/// Nothing for an object that is on no canvas.
std::optional<Placement> placementOf(const Object& object);
/// The active objects of all live canvases, in the order of drawing.
std::vector<Placement> layOutCanvases();

Rect overlap(Rect a, Rect b);

/// What the pointers and the text entry know of each other and tell the drawing.
bool isPressed(const Selectable& control);
bool isHovered(const Selectable& control);
InputField* editedField();
void updateTextEntry();

}  // namespace engine::ui
