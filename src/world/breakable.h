#pragma once

#include "world/player.h"

class GameSave;

/// A crate or a prop that any hit of the players' side breaks. A crate drops an item.
class Breakable : public Player {
public:
    const GameSave* gameSave = nullptr;

    void onStart() override;
    void onStep() override;

    void doCrate();
    void doCrateDie();
};
