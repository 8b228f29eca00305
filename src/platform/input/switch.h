#pragma once

#include <array>

namespace engine::input {

/// Frames and steps each keep their own account of what has happened since they last looked.
enum Viewer { kFrames, kSteps, kViewers };

Viewer currentViewer();
bool isHidden();

/// A key or a button.
class Switch {
public:
    void set(bool down) {
        if (down == down_) return;
        down_ = down;
        for (Edges& edges : unseen_) (down ? edges.down : edges.up) = true;
    }

    /// Hands the viewer the edges it has not seen yet.
    void show(Viewer viewer) {
        seen_[viewer] = unseen_[viewer];
        unseen_[viewer] = {};
    }

    bool held() const { return (down_ && !isHidden()) || wentDown(); }
    bool wentDown() const { return seen_[currentViewer()].down && !isHidden(); }
    bool wentUp() const { return seen_[currentViewer()].up && !isHidden(); }

private:
    struct Edges {
        bool down = false, up = false;
    };

    bool down_ = false;
    std::array<Edges, kViewers> unseen_, seen_;
};

}  // namespace engine::input
