#pragma once

#include <string>
#include <string_view>

#include "core/engine.h"
#include "platform/ui.h"

// Small operations on a canvas's children. Each skips whatever is missing.

Object* childOf(const Object* root, std::string_view path);
void setText(const Object* root, std::string_view path, std::string text);
void setSprite(const Object* root, std::string_view path, std::string_view sprite);
void setTint(const Object* root, std::string_view path, Color color);
void setFill(const Object* root, std::string_view path, float amount);
void showChild(const Object* root, std::string_view path, bool shown);

engine::Selectable* selectableOf(const Object* object);
engine::Selectable* neighbourOf(const engine::Selectable* control, engine::Direction direction);
/// False when it is not a button.
bool clickControl(engine::Selectable* control);
/// Clicks the scene's active button of that name; false when there is none.
bool clickNamed(std::string_view name);

/// Destroys the object and forgets it at once, rather than at the end of the phase.
void discard(Ref<Object>& object);
/// A clone of the template of that name.
Object* cloneNamed(std::string_view name, Vec3 position = {}, Quat rotation = {});

/// "BtnA" or "SELECT" went down on the controller.
bool pressedConfirm(int controller = 0);
/// Escape went down, keys are not blocked and no popup is open.
bool escapeRequested();

/// At least four digits: "0042".
std::string paddedCoins(int coins);
