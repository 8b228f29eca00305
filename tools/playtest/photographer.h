#pragma once

#include <string>
#include <utility>

/// Takes pictures of a run at an interval, and soon after each new zone and each change of the game's state.
class Photographer {
public:
    /// Without a folder it only runs the frames. The interval is in steps.
    Photographer(std::string folder, int interval) : folder_(std::move(folder)), interval_(interval) {}

    /// Runs the next frame, painted if a picture is due.
    void runFrame();
    /// Runs the next frame and saves it. Throws std::runtime_error when it cannot.
    void take(const std::string& title) const;

private:
    std::string folder_;
    int interval_;
    std::pair<int, float> scene_{-1, 0};
    int due_ = 0;
};
