#pragma once

#include "core/engine.h"

class Player;

/// Holds the game while its object's clip plays, then walks the players in.
class Intro : public Component {
public:
    /// 0 when it is over, 1 while the clip plays, then the steps of the walk-in from 2.
    int frameCount = 1;

    void onStart() override;
    void onStep() override;

    /// The clip's last event.
    void finish() { frameCount = 2; }

private:
    void walkIn(Player& fighter, int index) const;
};
