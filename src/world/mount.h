#pragma once

#include "world/game_obj.h"

/// An enemy's bike. Its rider (`objParent`) is a child of it; it topples when the rider is knocked off.
class Mount : public GameObj {
public:
    void onStart() override;
    void onStep() override;

    void doBikeFall();
};
