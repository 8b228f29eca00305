#pragma once

#include "world/game_obj.h"

/// Makes the fighter who spawned it a giant for a quarter of a minute.
class CharQuillonSuper : public GameObj {
public:
    void onStart() override {}
    void onStep() override;
};
