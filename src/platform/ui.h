#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

// The retained UI. Everything below a Canvas is laid out in canvas units, x right and y up, and drawn parents first.
// The toolkit answers to the mouse and to fingers; keys and controllers are the game's to interpret.
namespace engine {

struct Sprite;

/// Covers the screen, scaled so that the reference size just fits: 1280x960 at 4:3, 1680x720 at 21:9.
/// Its own object's transform is ignored.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    /// Higher is drawn later and touched first; among equals the newer is.
    int order = 0;

    /// Pixels to a canvas unit.
    static float scale();
    void onEnable() override;
    unsigned age() const { return age_; }

private:
    unsigned age_ = 0;
};

/// An object's rectangle within its parent's; an object without one fills its parent. The object's local position
/// moves it, and its local scale and roll act about its centre.
class UiRect : public Component {
public:
    /// Fractions of the parent's rectangle, from its bottom-left corner.
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    /// Added to the span between the anchors.
    Vec2 size;
    /// The point of this rectangle that lies on the anchors.
    Vec2 pivot{0.5f, 0.5f};
};

/// Places its active children in rows from the top, in place of their own anchors and positions.
class GridLayout : public Component {
public:
    int columns = 1;
    /// From one child's centre to the next.
    Vec2 cell{100, 100};
};

/// Fades, or takes out of reach, everything on and below its object.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;

    void onOpacityKey(float value) override { alpha = value; }
};

class Graphic : public Component {
public:
    Color color;

    void onOpacityKey(float alpha) override { color.a = alpha; }
};

/// A sprite, a drawn panel or, with neither, nothing.
class Image : public Graphic {
public:
    enum class Fill { Horizontal, Vertical };

    /// A rounded, slanted plate in the image's colour.
    struct Panel {
        bool shown = false;
        float radius = 0;
        /// How far the top edge lies to the right of the bottom edge, over the height.
        float slant = 0;
        float border = 0;
        Color borderColor{0.09f, 0.06f, 0.16f};
        /// Multiplies the colour towards the bottom.
        Color shade;
        /// How far below it a shadow falls.
        float shadow = 0;
    };

    const Sprite* sprite = nullptr;
    /// How much of the sprite's edges keeps its size when it is stretched.
    float slice = 0;
    Panel panel;
    /// The part that is shown: from the left or from the bottom.
    float fillAmount = 1;
    Fill fill = Fill::Horizontal;
    /// Keeps touches from what lies behind.
    bool blocks = false;
};

/// Shrinks until it fits its rectangle.
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    /// When set, `text` becomes its translation when the object first appears and when the language changes.
    std::string term;
    float size = 28;
    /// The heading font, or else the speech font.
    bool heading = true;
    Align align = Align::Center;
    /// Begins at the top of the rectangle rather than about its middle.
    bool top = false;
    bool wrap = false;
    float outline = 0;
    Color outlineColor{0.09f, 0.06f, 0.16f};

    void onEnable() override { followLanguage(); }
    void followLanguage();

private:
    std::string language_;
};

enum class Direction { Up, Down, Left, Right };

/// A control that can hold the selection.
class Selectable : public Component {
public:
    /// When false it is dimmed, deaf and nobody's neighbour.
    bool interactable = true;
    /// False keeps it from being found as a neighbour, and from being selected by a touch.
    bool navigable = true;
    /// Multiplies the colours of the control and of all on it.
    Color tint;
    /// Whether a ring is drawn around it while it is selected.
    bool ring = true;
    /// By Direction. Where none is set, or it cannot be used, the nearest control of its canvas that way is the
    /// neighbour.
    std::array<Ref<Selectable>, 4> neighbours;

    Selectable* neighbour(Direction direction) const;
    /// The candidate that lies most nearly that way, or null.
    Selectable* nearest(Direction direction, const std::vector<Selectable*>& candidates) const;
    /// Live, interactable and in no group that is not.
    bool isUsable() const;
    void select();

    /// A pointer came down on it, left it again, or did both without leaving its rectangle.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
    void onEnable() override;
    void onDisable() override;
};

/// What a control does. A method is called on the nearest object at or above the control that has it, or else on the
/// first such object of the scene.
struct UiEvent {
    std::string method;
    Value argument;
    std::vector<std::function<void()>> listeners;

    void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void fire(Object& source) const;
};

class Button : public Selectable {
public:
    UiEvent onClick, onDown, onUp;

    /// Fires the click event, whatever state the button is in.
    void click() { onClick.fire(object()); }

    void onPointerDown() override { onDown.fire(object()); }
    void onPointerUp() override { onUp.fire(object()); }
    void onPointerClick() override { click(); }
};

/// One line of typed text. Return, Escape, a controller's A or B, or a touch elsewhere ends the entry.
class InputField : public Selectable {
public:
    std::string text;
    /// In characters; 0 for no limit.
    int characterLimit = 0;
    /// The label shows the text; the placeholder shows while there is none.
    Ref<Text> label, placeholder;
    UiEvent onBeginEdit, onEndEdit;

    /// Selects it and begins the entry.
    void activate();
    bool isEditing() const;

    void finish();

    void onPointerClick() override;
    void onLateFrame() override;
};

/// Shows a part of `content`, which hangs from the top of its parent and is cut off at that parent's edges. Dragging
/// and the wheel scroll it. Content with a GridLayout is as tall as its rows.
class ScrollView : public Component {
public:
    Ref<Object> content;
    /// Optional: sized and moved within its parent to show the position.
    Ref<Object> thumb;
    /// 1 shows the top, 0 the bottom.
    float verticalPosition = 1;

    /// By how many canvas units the content is taller than what shows of it.
    float overflow() const;
    void onLateFrame() override;
};

/// The selected control's object, or null.
Object* selectedObject();
void setSelectedObject(Object* object);
/// The controls that are enabled and active, oldest first.
std::vector<Selectable*> enabledSelectables();

/// The upright box around an object of a canvas, on the screen; empty for any other object.
Rect screenRect(const Object& object);
/// In a window, asks for the pictures of the images on and below an object of a canvas, shown or not, to be drawn at
/// the sizes at which they would be shown now, behind what is shown. The object may belong to a template.
void drawPicturesAhead(const Object& object);
/// The same for a picture that is not shown yet, at the size at which it would be shown in that place.
void drawPictureAhead(const Object& place, const Sprite* sprite);
/// Whether every picture of the images on and below it, shown or not, would be drawn whole now.
bool arePicturesWhole(const Object& object);
/// Moves an object of a canvas so that its centre lies on the target's, plus an offset in its parent's units.
void centerOn(Object& object, const Object& target, Vec2 offset = {});
/// The control that a touch at this point (from the top-left corner) would reach, or null.
Selectable* selectableAt(Vec2 point);

}  // namespace engine
