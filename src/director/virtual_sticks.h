#pragma once

// Touches, keys and controller axes all become one thing, an origin and a knob per controller slot, from which
// `GameUI::joyAngle` and `GameUI::joyDist` follow.

/// The radius of the touch stick, before the player's scale.
float fullStickSize();
/// For the start of a stage.
void clearSticks();
/// For a screen whose size has changed.
void parkSticks();

// On GUI events.
void readSticks();
void drawTouchStick();
