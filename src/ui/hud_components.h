#pragma once

#include "core/engine.h"

/// Moves the group of on-screen fight buttons on a nearly square screen.
class GameButtons : public Component {
public:
    void onStart() override;
};

/// Fades its object's `CanvasGroup` while a fighter stands behind one of its buttons, since the camera often holds
/// fighters in the corner where the buttons and their key hints are drawn.
class SeeThroughOverFighters : public Component {
public:
    /// The opacity over a fighter.
    float faded = 0.35f;

    void onFrame() override;
};

/// Lets a face button of the first controller click the button on the parent object.
class joyConClick : public Component {
public:
    bool ClickA = false, ClickB = false, ClickX = false, ClickY = false;

    void onFrame() override;
};

/// Shows its object's `CanvasGroup` only while the game is played by touch, or only while it is not; and, with
/// `onPad` 0 or 1, only while the keyboard or only while a controller was pressed last.
class ShowByInput : public Component {
public:
    bool onTouch = false;
    int onPad = -1;

    void onCreate() override { onFrame(); }
    void onFrame() override;
};

/// Whether the screen's width is less than 1.4 times its height.
bool isScreenNearlySquare();
