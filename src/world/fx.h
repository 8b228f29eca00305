#pragma once

#include "world/game_obj.h"

/// A look that spins, grows, drifts and fades out, as the preset of its object's name says.
class FX : public GameObj {
public:
    std::vector<Ref<MeshRenderer>> meshRender;
    Ref<SpriteRenderer> spriteRender;

    void onStart() override;
    void onStep() override;
};
