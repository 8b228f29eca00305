#pragma once

#include <array>

#include "platform/virtual_input.h"

/// A virtual controller in a bot's hands. Say each frame what is pushed; whatever is not said is let go.
class Pad {
public:
    using Button = engine::virtual_input::PadButton;

    /// Takes the first free controller slot.
    Pad();
    ~Pad();
    Pad(const Pad&) = delete;

    int slot() const { return slot_; }

    /// Each of -1, 0 or 1, with right and up positive.
    void push(int right, int up) { stick_ = {static_cast<float>(right), static_cast<float>(up)}; }
    void hold(Button button) { wanted_[index(button)] = true; }
    /// A fresh press: asked for on every frame, the button goes down on every other one.
    void tap(Button button) { wanted_[index(button)] = !held_[index(button)]; }
    /// Presses again and again as fast as a person mashes a key: down for a tenth of a second, up for as long.
    void mash(Button button) { wanted_[index(button)] = mashingFrames_++ % kMashPeriod < kMashPeriod / 2; }
    /// Where the stick was pushed on the last step handed over.
    engine::Vec2 sentStick() const { return sentStick_; }
    /// Whether the button went down afresh, or was down, on the last step handed over.
    bool sentPress(Button button) const { return held_[index(button)] && pressedAt_[index(button)] == frame_; }
    bool sentHold(Button button) const { return held_[index(button)]; }
    /// Hands the frame's wishes to the device. A button pressed afresh within `pace` steps of its last press stays up,
    /// as a hand cannot press it again so soon; 1 lets it go down on every other step.
    void send(int pace = 1);

private:
    static constexpr std::size_t index(Button button) { return static_cast<std::size_t>(button); }

    static constexpr int kMashPeriod = 12;

    int slot_ = 0;
    int mashingFrames_ = 0;
    int frame_ = 0;
    int device_;
    engine::Vec2 stick_, sentStick_;
    std::array<bool, static_cast<std::size_t>(Button::Count)> wanted_{}, held_{};
    std::array<int, static_cast<std::size_t>(Button::Count)> pressedAt_{};
};
