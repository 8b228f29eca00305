#pragma once

#include "world/game_obj.h"

// Spawners that are stage objects, so that their decisions reach the other peers as state messages.

/// Brings in the bosses of a rumble one after another.
class RumbleSpawner : public GameObj {
public:
    void onStart() override;
    void onStep() override;

    void rumbleSpawner();
    void doSpawn();

private:
    /// False for an entrant who came already.
    bool bringIn(const std::string& word);
};

/// Under the name "bikespawner", sends five riders through its zone and then shows `objLink[0]`.
class Spawner : public GameObj {
public:
    /// The children that are not bikes.
    int startCount = 0;

    void onStart() override;
    void onStep() override;

    void doBikeSpawner();
    void doBikeSpawn();

private:
    void showFinish(bool isShown) const;
    void launchBike(Vec3 start, const std::string& riderID, const std::string& bikeID);
};

/// Drops bombs onto its mesh's box, on bomb stages.
class BombSpawner : public GameObj {
public:
    void onStart() override;
    void onStep() override;

    void doBombSpawner();
    void doSpawn();
};

/// The spawners that only the master client runs, so that each of their words comes from it.
inline bool isRunByTheMaster(const GameObj& obj) {
    return dynamic_cast<const Spawner*>(&obj) || dynamic_cast<const BombSpawner*>(&obj);
}
