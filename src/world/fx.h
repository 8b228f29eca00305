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

/// A hit effect. It stands where the hit box is, which for a long reach or a spin is far from whoever was hit.
class HitSpark : public Component {
public:
    /// How far to either side of the victim it may be drawn.
    float slack = 0.5f;

    /// Slides what it draws along x until that covers the victim.
    void cover(const GameObj& victim);
};
