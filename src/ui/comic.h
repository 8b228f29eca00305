#pragma once

#include <string>

#include "platform/scene.h"

/// How far apart the comic's pages lie along the x of its object.
constexpr float kComicPageWidth = 12;

/// Shows on a canvas the page that its object's x has brought in front of the camera. The others stay switched off, so
/// their panels are not drawn before they are needed.
class ComicPages : public engine::Component {
public:
    /// Its children are the pages, in order.
    engine::Ref<engine::Object> pages;

    void onLateFrame() override;
};

/// Fits the children `plate` and `words` to the text in the current language, and aims `tail` and `tailink`.
/// Lengths are canvas units, and places are from the middle of the panel.
class SpeechBalloon : public engine::Component {
public:
    /// The balloon stays inside this much of the panel, at `pin` between its bottom left (0, 0) and top right (1, 1).
    engine::Vec2 room, pin;
    /// The longest line allowed.
    float width = 240;
    engine::Vec2 padding;
    engine::Vec2 speaker;
    /// The tail stops this far short of the speaker.
    float clearance = 0;

    void onLateFrame() override;

private:
    std::string fitted_;

    void aimTail(engine::Vec2 center, engine::Vec2 size);
};
