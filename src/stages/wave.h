#pragma once

#include <vector>

#include "core/engine.h"

class CameraBound;
class GameObj;

/// Keeps the enemies below its object asleep, and releases them together once the players have come near.
class Wave : public Component {
public:
    Ref<CameraBound> camBound;
    bool isPlatformer = false;
    std::vector<Ref<GameObj>> list;
    /// Seconds after its activation at which the wave comes however many enemies are awake.
    float waitTime = 120;
    int stateFrame = 0, endFrame = 0, startFrame = 0;
    bool isActive = false;

    /// No wave activates or releases until the step clock has passed this.
    static inline int blockWaveFrame = 0;

    void onStep() override;

private:
    void holdMembers();
    bool isInReachOf(const GameObj* fighter) const;
    void activateWhenNear();
    void startTimerWhenDue();
    void release();
};
