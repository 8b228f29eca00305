#pragma once

#include "core/engine.h"

/// An item's place in the stage manager's `weaponList`, in the record's weapon levels and among the equip states.
enum WeaponId {
    kSword,
    kPole,
    kBomb,
    kFood,
    kBike,
    kDog,
    kGun,
    kFireBomb,
    kShield,
    kTurret,
    kRocket,
    kTank,
    kWeaponCount,
};

/// Places in the stage manager's `fxList`.
enum FxSlot {
    kFxBlock = 1,
    kFxHeavyHit = 2,
    kFxSwoosh = 3,
    kFxHit = 4,
    kFxFirstWord = 5,  // seven sound words
    kFxDust = 12,
    kFxCharge = 13,
};

/// Places in the stage manager's `spawnList`.
enum SpawnSlot {
    kSpawnCrate,
    kSpawnGunShot,
    kSpawnRocket,
    kSpawnShield,
    kSpawnTankShell,
    kSpawnHitBox,
    kSpawnCursor,
};

// Each is null for a slot that the scene leaves empty.
Object* weaponTemplate(int weaponID);
Object* fxTemplate(int slot);
Object* spawnListTemplate(int slot);

/// The record's upgrade level of an item.
int weaponLevel(WeaponId weapon);
