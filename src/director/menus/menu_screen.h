#pragma once

#include <optional>
#include <string_view>

#include "director/game_ui.h"
#include "ui/widgets.h"

// What the menu screens and their buttons have in common.

constexpr Vec3 kMenuCameraTilt{26, 0, 0};
/// The engine level that the record's quality 0 stands for.
constexpr int kLowestQualityLevel = 6;

/// Fades in from black, once the scene behind it is made.
void flash();
/// Destroys the screen's canvas and its backdrop, and puts up black at once: the next screen opens a step or two
/// later, and fades in from it.
void closeScreen();
/// Replaces the screen's canvas with a clone of the template.
void openCanvas(const Object* canvas);
void openCanvas(std::string_view name);
/// Takes a child out of the canvas to be the backdrop.
void detachBackdrop(std::string_view child);
/// Points the game's camera as the title, the draft and the story want it.
void aimMenuCamera(Vec3 position);

void playClick();
/// A click that leaves a command in the mailbox.
void clickAndPost(const char* command);
/// Sets `GameUI::equippedStarCount` from the roster.
void countGangStars();
/// The roster's first entry; an empty roster is given the first fighter.
const std::string& gangLeader();
/// A lone player who has not cleared the first stage is led through the opening story.
bool isFirstPlay();
/// Online, and until the first five stages are cleared, the gang is one fighter.
bool fightsAlone();

engine::Selectable* controlNamed(std::string_view path);
/// The select screen's button for a fighter such as "charsally".
Object* portraitOf(std::string_view fighter);
/// Empty for no control.
std::string_view nameOf(const engine::Selectable* control);
/// Gives the focus to this control of the canvas when no popup is open and no control that can be used has it.
void keepFocus(std::string_view fallback);

/// Of several at once, sideways wins.
std::optional<engine::Direction> pressedDirection(int controller = 0);
bool pressedBack(int controller = 0);
/// Follows the controller's directions. The focus stays where nothing lies that way, and never leaves an open popup.
void moveFocus(int controller = 0);
/// Clicks the open popup's "btnNo", or else its "btnOK".
void dismissPopup();
/// Each is true when it clicked "btnBack".
bool leaveOnEscape();
bool leaveOnBack();
