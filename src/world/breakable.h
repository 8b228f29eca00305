#pragma once

#include "world/player.h"

/// A crate or a prop that any hit of the players' side breaks. A crate drops an item.
class Breakable : public Player {
public:
    void onStart() override;
    void onStep() override;

    void doCrate();
    void doCrateDie();
};
