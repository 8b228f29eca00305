#pragma once

#include "core/engine.h"

/// Moves the group of on-screen fight buttons on a nearly square screen.
class GameButtons : public Component {
public:
    void onStart() override;
};

/// Lets a face button of the first controller click the button on the parent object.
class joyConClick : public Component {
public:
    bool ClickA = false, ClickB = false, ClickX = false, ClickY = false;

    void onFrame() override;
};

/// Shows its object's `CanvasGroup` only while the game is played by touch, or only while it is not.
class ShowByInput : public Component {
public:
    bool onTouch = false;

    void onCreate() override { onFrame(); }
    void onFrame() override;
};

/// Whether the screen's width is less than 1.4 times its height.
bool isScreenNearlySquare();
