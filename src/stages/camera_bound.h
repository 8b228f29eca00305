#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/engine.h"

/// A zone of a map: it bounds the camera, owns the enemies inside it, holds a spawn box and may run a script.
class CameraBound : public Component {
public:
    Bounds b;
    /// The scripts that start when the zone is entered and when the stage is cleared in it.
    std::string startTransition, endTransition;
    std::string bgm, bossBgm = "bossbgm0";
    /// The props that the scripts move.
    std::vector<Ref<Object>> objLink;
    float boundID = 0;
    float scrollRatio = 1;
    /// The script that this zone is running, or "".
    std::string myTransition;
    float camOffsetY = 15, camOffsetZ = -30, fieldOfView = 15;
    Ref<Object> spawnBound;
    bool isCheckPoint = true;
    /// The step of the running script, from 1.
    int stateFrame = 0;
    bool isActive = false;

    static inline Ref<CameraBound> current;
    static inline Bounds bounds;
    /// While it is not "", the camera is free of the zone and no start script starts.
    static inline std::string currentTransition;
    static inline float currentBoundID = 0, checkPointID = 0;
    /// By the names of their objects.
    static inline std::unordered_map<std::string, Ref<CameraBound>> camBoundMap;

    void onStart() override;
    void onStep() override;
    void onTriggerStay(Collider& other) override;

    /// The furthest zone whose box holds the point, or null.
    static CameraBound* holding(Vec3 point);
    /// Makes this the zone of play without starting its script, as for a player who arrives while it is being played.
    void takeOver();

    /// A random point of the spawn box.
    Vec3 getRndPos() const;
    /// Starts the script of that name, or ends the running one with "".
    void setTransition(std::string name);
    void sendTransition();

    /// An entry of `objLink`; null when there is none.
    Object* link(std::size_t index) const { return index < objLink.size() ? objLink[index].get() : nullptr; }

private:
    void activate();

    void doStreet();
    void doSubway();
    void doCliffStart();
    void doBaseStart();
    void doBaseEnd();
    void doTrainMove();
    void doHighway();

    void doStation();
    void doTrain();
    void doForest();
    void doBase();
};

/// The world bounds of the object's mesh; a point at the object when it has none.
Bounds meshBounds(const Object& object);
