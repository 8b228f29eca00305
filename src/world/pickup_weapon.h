#pragma once

#include "world/game_obj.h"

/// What a fighter can pick up, carry, throw or wield: on the ground, in the air or in the hand.
class PickupWeapon : public GameObj {
public:
    /// The live bombs and throwable props.
    static inline std::vector<Ref<GameObj>> bombList;

    static int getBombCount();
    /// The nearest of `bombList` that is neither flying nor claimed, or null.
    static GameObj* getClosestBomb(Vec3 pos);

    void doBikeRide() {}

    void onStart() override;
    void onStep() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};
