#pragma once

// What covers the screen between scenes: the letterbox bars and the fade to black.

void showLetterbox();
/// Slides the bars away when they are shown; their clip switches them off at its end.
void hideLetterbox();
bool isLetterboxMoving();

/// Fades in from black after a black frame, behind which the new scene is made, and more of them while it is not whole.
void fadeInWhenMade();
/// Whether the fade has all but reached its target.
bool hasFadeSettled();
