#pragma once

#include "world/game_obj.h"

/// Whatever flies, burns or fires by itself once released: shots, blasts, the turret, the shield.
/// Its template's name chooses its kind, and its `hp` is the number of hits it may still land.
class Weapon : public GameObj {
public:
    enum Kind {
        weaponShot,
        weaponBolt,
        jimothyBall,
        rickyBall,
        sallyBall,
        paulineBall,
        eagleBall,
        hangerBall,
        spongebobBall,
        messengerBall,
        envoyBall,
        abigailBall,
        quillonBall,
        jacobBall,
        damienBall,
        buffyBall,
        lordBall,
        oldBenBall,
        clementineBall,
        tobyBall,
        tobyBlast,
        bishopBomb,
        bishopBall,
        bishopExplosion,
        juliusFX,
        juliusSuperFX,
        fxBallHit,
        crushinatorSuperBall,
        spongebobSuperBall,
        bombDie,
        fireBomb,
        turret,
        turretShot,
        shieldFX,
        rocketBomb,
        bearwolfRock,
        buffySuper,
    };

    static inline std::vector<Ref<Weapon>> weaponList;

    void onStart() override;
    void onStep() override;
    void onDestroy() override;
    void onAttack(GameObj* objProne) override;

    /// It landed a hit, or another projectile cancelled it.
    bool hasHit() const { return attackFrame > 0; }
};
