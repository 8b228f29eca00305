/*
 * Feeds typed text to the one field being edited, which `edited` holds. A click activates a field,
 * ui::updateTextEntry then adds what was typed, and finish ends the entry when the platform ends
 * it, the field becomes unusable or another takes over.
 */
#include <algorithm>

#include "platform/clock.h"
#include "platform/input/events.h"
#include "platform/ui/layout.h"

namespace engine {
namespace {

Ref<InputField> edited;

bool beginsCharacter(char byte) {
    // In UTF-8, the later bytes of a character have the form 10xxxxxx.
    return (byte & 0xc0) != 0x80;
}

void dropLastCharacter(std::string& text) {
    while (!text.empty() && !beginsCharacter(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void type(InputField& field, const std::string& typed) {
    for (const char byte : typed) {
        if (byte == '\b')
            dropLastCharacter(field.text);
        else
            field.text += byte;
    }
    // The limit counts characters, not bytes, and 0 or less means no limit.
    while (field.characterLimit > 0 && std::ranges::count_if(field.text, beginsCharacter) > field.characterLimit)
        dropLastCharacter(field.text);
}

}  // namespace

InputField* ui::editedField() {
    return edited;
}

void ui::updateTextEntry() {
    if (edited) type(*edited, typedText());
    if (edited && (textEntryEnded() || !edited->isUsable())) edited->finish();
    // The field may have been destroyed in the middle of an entry.
    if (!edited) setTextEntry(false);
}

void InputField::activate() {
    if (isEditing()) return;
    // Ends the former entry first, so its end event fires before the new begin event.
    if (edited) edited->finish();
    select();
    edited = this;
    setTextEntry(true);
    onBeginEdit.fire(object());
}

void InputField::finish() {
    if (!isEditing()) return;
    // Cleared before the event, so a handler that calls finish again does nothing.
    edited = nullptr;
    setTextEntry(false);
    onEndEdit.fire(object());
}

bool InputField::isEditing() const {
    return edited.get() == this;
}

void InputField::onPointerClick() {
    activate();
}

void InputField::onLateFrame() {
    const bool caretShows = isEditing() && std::fmod(realTime(), 1.0f) < 0.6f;
    // The caret goes into the label only and never into the text.
    if (label) label->text = caretShows ? text + "|" : text;
    if (placeholder) placeholder->setEnabled(text.empty() && !isEditing());
}

}  // namespace engine
