/*
 * Gathers a frame's wishes and sends the virtual device only the button changes, with the stick
 * every time.
 */
#include "tools/common/bot/pad.h"

namespace devices = engine::virtual_input;

Pad::Pad() {
    while (slot_ < engine::kControllerSlots && engine::isControllerConnected(slot_)) ++slot_;
    // Plugged in after the scan, which would otherwise pass over this pad's own slot.
    device_ = devices::plugController();
}

Pad::~Pad() {
    devices::unplugController(device_);
}

// With a pace of 6, a button pressed on frame 10 can go down afresh from frame 16.
void Pad::send(int pace) {
    ++frame_;
    devices::setStick(device_, stick_);
    sentStick_ = stick_;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const bool isFresh = wanted_[i] && !held_[i];
        if (isFresh && frame_ - pressedAt_[i] < pace && pressedAt_[i] > 0) wanted_[i] = false;
        if (wanted_[i] && !held_[i]) pressedAt_[i] = frame_;
        if (wanted_[i] != held_[i]) devices::setButton(device_, static_cast<Button>(i), wanted_[i]);
    }
    held_ = wanted_;
    wanted_ = {};
    stick_ = {};
}
