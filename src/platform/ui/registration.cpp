/*
 * Registers the UI components by name, with the fields that asset data can set on them. A value
 * that fits a member goes straight into it through field(). One that needs converting or checking
 * goes through custom() with a setter, mostly built by the small helpers here, and a word that
 * fits no choice or handler raises an AssetError.
 */
#include <algorithm>

#include "platform/registry.h"
#include "platform/system/backends.h"
#include "platform/ui.h"

namespace engine {
namespace {

/// The enumerator whose place in `words` the value has.
template <class Enum>
Enum oneOf(const FieldValue& from, std::initializer_list<std::string_view> words) {
    // The position in the list becomes the value, so the words must follow the order of the
    // enumerators, which must count up from 0. "center" in left, center, right gives 1.
    const auto found = std::ranges::find(words, from.value.asText());
    if (found == words.end()) throw AssetError("'" + from.value.asText() + "' is not a choice of this field");
    return Enum(found - words.begin());
}

// Makes a setter that stores the name of a handler in one of the control's events. The name is
// checked while the asset is read, so a misspelt one fails there and not when the event fires.
// "none" stands for no handler and leaves the method empty, which UiEvent::fire skips.
template <class Control>
auto binding(UiEvent Control::*event) {
    return [event](Control& control, const FieldValue& from) {
        const std::string method = from.value.asText();
        if (method != "none" && !isKnownMethod(method)) throw AssetError("unknown handler '" + method + "'");
        (control.*event).method = method == "none" ? "" : method;
    };
}

// The panel is a struct inside the image, so its members need this extra step to be set as if they
// were fields of the image.
template <class Field>
auto panelField(Field Image::Panel::*member) {
    return [member](Image& image, const FieldValue& from) { readField(from, image.panel.*member); };
}

// Makes a setter for one entry of the neighbours, which the direction indexes.
// Selectable::neighbour prefers such a link while its target is usable and otherwise searches by
// position.
auto link(Direction direction) {
    return [direction](Selectable& control, const FieldValue& from) {
        readField(from, control.neighbours[static_cast<int>(direction)]);
    };
}

void registerLayout() {
    registerComponent<Canvas>("Canvas").field("order", &Canvas::order);
    // "anchor" puts both corners on one point, so the parent's size adds nothing and the object is
    // as large as its "size".
    registerComponent<UiRect>("UiRect")
        .custom("anchor",
                [](UiRect& rect, const FieldValue& from) { rect.anchorMin = rect.anchorMax = from.value.asVec2(); })
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("size", &UiRect::size)
        .field("pivot", &UiRect::pivot);
    registerComponent<GridLayout>("GridLayout").field("columns", &GridLayout::columns).field("cell", &GridLayout::cell);
    registerComponent<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable);
    registerComponent<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("thumb", &ScrollView::thumb);
}

void registerGraphics() {
    // The names from "panel" on shape the drawn panel, which appears only when "panel" is true and
    // the image has no sprite. "slant" is a share of the height, and "shade" multiplies the colour
    // towards the bottom.
    registerComponent<Image>("Image")
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("slice", &Image::slice)
        .field("fillAmount", &Image::fillAmount)
        .custom("fill",
                [](Image& image, const FieldValue& from) {
                    // Must keep the order of Image::Fill.
                    image.fill = oneOf<Image::Fill>(from, {"horizontal", "vertical"});
                })
        .field("blocks", &Image::blocks)
        .custom("panel", panelField(&Image::Panel::shown))
        .custom("radius", panelField(&Image::Panel::radius))
        .custom("slant", panelField(&Image::Panel::slant))
        .custom("border", panelField(&Image::Panel::border))
        .custom("borderColor", panelField(&Image::Panel::borderColor))
        .custom("shade", panelField(&Image::Panel::shade))
        .custom("shadow", panelField(&Image::Panel::shadow));
    // A text with a "term" has its "text" replaced by the translation as soon as
    // Text::followLanguage sees a new language.
    registerComponent<Text>("Text")
        .field("color", &Text::color)
        .field("text", &Text::text)
        .field("term", &Text::term)
        .field("size", &Text::size)
        .field("heading", &Text::heading)
        .custom("align",
                [](Text& text, const FieldValue& from) {
                    // The order matters twice: it must match Text::Align, and the drawing adds the
                    // value to an anchor.
                    text.align = oneOf<Text::Align>(from, {"left", "center", "right"});
                })
        .field("top", &Text::top)
        .field("wrap", &Text::wrap)
        .field("outline", &Text::outline)
        .field("outlineColor", &Text::outlineColor);
}

void registerControls() {
    // "above", "below", "left" and "right" fix where a move from this control goes. One that is
    // left out is found by position.
    registerComponent<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("navigable", &Selectable::navigable)
        .field("tint", &Selectable::tint)
        .field("ring", &Selectable::ring)
        .custom("above", link(Direction::Up))
        .custom("below", link(Direction::Down))
        .custom("left", link(Direction::Left))
        .custom("right", link(Direction::Right));
    // Takes over the fields of Selectable, so links and tint can be set on a button too. "arg"
    // belongs to the click alone; the down and up events get no argument from here.
    registerComponent<Button>("Button")
        .inherits<Selectable>()
        .custom("click", binding(&Button::onClick))
        .custom("down", binding(&Button::onDown))
        .custom("up", binding(&Button::onUp))
        .custom("arg", [](Button& button, const FieldValue& from) { button.onClick.argument = from.value; });
    // "begin" and "end" name the handlers that activate and finish fire. A "text" longer than
    // "characterLimit" is kept as read until the field is edited, when typing cuts it down.
    registerComponent<InputField>("InputField")
        .inherits<Selectable>()
        .field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("label", &InputField::label)
        .field("placeholder", &InputField::placeholder)
        .custom("begin", binding(&InputField::onBeginEdit))
        .custom("end", binding(&InputField::onEndEdit));
}

}  // namespace

void registerUiComponents() {
    registerLayout();
    registerGraphics();
    registerControls();
}

}  // namespace engine
