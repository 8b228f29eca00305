#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "stages/object_registry.h"

class CameraBound;

/// Loads and tears down the stage, knows its objects by id, and moves the camera.
class MapManager : public Component {
public:
    using Templates = std::vector<Ref<Object>>;

    static constexpr float kScrollSpeed = 0.1f;
    /// The camera looks this far above the point that it follows.
    static constexpr Vec3 kLookAbove{0, 1.2f, 0};
    /// On the highway, whose camera scrolls by itself, the x beyond which it speeds up.
    static constexpr float kScrollRushX = 10;

    /// The order of `charList` is part of the save format. An entry is null when its template is missing.
    Templates charList, weaponList, fxList, spawnList, outfitList;

    static inline Ref<MapManager> mapManager;
    /// The parent of everything in the running stage.
    static inline Ref<Object> rootRoom;
    static inline ObjectRegistry objectMap;
    static inline IdSet deadMap;
    static inline Vec3 defaultSpawnPos;
    /// For these two, zero means none.
    static inline Vec3 checkPointPos, teleportPos;
    static inline int joinFrame = 0;

    static inline Vec3 camOffset{0, 16, -32};
    /// The margins of the camera's position against the box of the zone.
    static inline Vec3 camMin{6, 8, -25}, camMax{-6, 11, -32};
    static inline float maxScrollSpeed = kScrollSpeed;
    static inline Vec3 targetCamPos, scrollVel;
    static inline int activeEnemyCount = 0, enemyCountInBound = 0;

    void onCreate() override;
    void onStart() override;
    /// The camera follow, once everything has moved.
    void onStep() override;
    int stepOrder() const override { return 1; }

    static MapManager* GetInstance();
    /// The camera's offset, margins and field of view.
    static void takeZoneValues(const CameraBound& zone);

    /// An entry of one of the lists, as in `templateAt(&MapManager::fxList, 3)`; null when there is none.
    static Object* templateAt(Templates MapManager::*list, int index);
    /// The entry of `charList` with this name, such as "charsally"; null when there is none.
    static Object* findCharacter(std::string_view name);

    static void addObjectID(const std::string& objectID, GameObj* obj);
    static void addObjectID(const std::string& objectID, Object* gameObject);
    static void removeObject(const std::string& objectID);
    static void removeObject(GameObj* obj);
    static void addDead(const std::string& objectID) { deadMap.add(objectID); }

    static void removeRooms();
    static void spawnMap();
    /// Builds some more of the template that spawnMap will clone, so that the frame which loads the map need not.
    /// Builds some of the map that the stage will load, for at most `budget`.
    static void prepareMap(std::chrono::milliseconds budget);
    static GameObj* spawnWeapon(GameObj* objParent, Vec3 pos, int type);
    /// Null without a stage, or when `skinID` names no fighter.
    static GameObj* spawnPlayer(const std::string& objectID, const std::string& name, int skinID);

    /// Never `passOver`, when one is given.
    static GameObj* getClosestEnemy(const GameObj* obj, const GameObj* passOver = nullptr);
    static GameObj* getClosestFireball(const GameObj* obj);
    /// Kills the awake members of the team, and every awake AI fighter whatever its team.
    static void nuke(int teamID, bool isSend = false);
    static int getTeamCount();
    static int getMemberCount(int teamID);
    static int getActiveEnemy();
    static int getEnemyCountInBound(const CameraBound* camBound);
    static int getIdleCountInBound(const CameraBound* camBound);
    static void ActivateInBound(const CameraBound* camBound);
};
