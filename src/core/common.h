#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/engine.h"

class CameraBound;
class GameObj;
namespace engine {
class UiRect;
struct Sound;
}  // namespace engine

/// The services that everything shares: the step clock, the random table, sound, geometry and the game's messages.
class Common : public Component {
public:
    enum class BuildTarget { DELLMORE, QUENBYGAMES, INVALID };

    static constexpr int kRandomTableSize = 1000;
    static constexpr float kHalfTurn = 3.1415927f;
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kNoGround = -99999;
    static constexpr float kMusicVolume = 0.5f;

    int maxLives = 4;

    static inline Ref<Common> common;
    /// The step clock: 1 during the first physics step, and never reset.
    static inline int frameCount = 0;
    /// The layers that the ground ray hits.
    static inline unsigned layerMask = 0;

    void onStart() override;
    void onStep() override;
    /// Before everything else, so that the whole step sees one clock.
    int stepOrder() const override { return -2; }

    static Common* GetInstance() { return common; }
    static int FrameCount() { return frameCount; }
    static BuildTarget GetBuildTarget() { return BuildTarget::DELLMORE; }
    /// Local time, in seconds since the start of year 1.
    static double getTimeSec();
    static bool hasContinueForShare();
    static void shareVideo() {}
    static std::string ListToString(const std::vector<std::string>& list);
    /// Sets the rectangle's edges as insets from its anchors.
    static void SetRect(engine::UiRect& trs, float left, float top, float right, float bottom);
    static void RegisterForNotification() {}
    static void ScheduleNotification(int delayInSeconds, const std::string& msg);
    static void CancelAllNotification();

    // Random draws. Each moves its cursor on by one entry and gives a value from 0 up to, but excluding, the range.

    static const std::array<double, kRandomTableSize> rndList;
    static inline int rndID = 0;

    static int Rnd(int range);
    static float Rnd(float range);
    /// Through the object's own cursor, so that every peer draws the same.
    static int Rnd(int range, GameObj* obj);
    static float Rnd(float range, GameObj* obj);
    static void setRndID(int val) { rndID = val; }
    /// From the engine's random source, for choices that stay on this device.
    static int RndReal(int range);
    static float RndReal(float range);

    // Sound. A throttled cue is dropped while the clock is below its stamp.

    static inline int blockSoundFrame = 0;
    static inline int blockShotSound = 0;
    static inline int blockDieSound = 0;
    static inline std::array<Ref<AudioSource>, 10> audios;
    static inline int audioIndex = 0;
    static inline Ref<AudioSource> music;
    static inline Ref<AudioSource> audio;
    static inline std::string oldMusicURL;
    /// Every cue asked for so far; null where no clip has that name.
    static inline std::unordered_map<std::string, const engine::Sound*> audioList;

    static void LoadSound(std::string_view file);
    static void PlayForcedSound(std::string_view file);
    static void PlaySound(std::string_view file, int blockFrames = 4);
    static void PlayShotSound(std::string_view file);
    static void PlayDieSound(std::string_view file);
    static void LoadMusic(std::string_view file);
    static void PlayMusic(std::string_view file);
    static void audioIndexNext();

    // Geometry. Angles are radians.

    static float getDist(float distX, float distY);
    static float getDist3(const Vec3& vel);
    static float getDist3(const Vec3& pos1, const Vec3& pos2);
    /// 0.1 below the surface under `pos`, or kNoGround.
    static float getGroundHeight(const Vec3& pos);
    /// One step of at most `speed` the short way round. The result is not wrapped.
    static float turnTo(float startAngle, float targetAngle, float speed);

    // The game's messages. A send goes to the whole room, the sender included, and does nothing offline.

    /// Actions, grabs and transitions are not sent until the clock has passed this.
    static inline int blockSendFrame = 0;
    /// The join synchronisation of this lobby visit is done.
    static inline bool hasGameStatus = false;

    /// The object id of the local player's fighter: "p2", or "p-1" outside a room.
    static std::string getMyPlayerID();

    static void sendSpawnPlayer(const std::string& objectID, const std::string& name);
    static void sendShowMap(const std::string& key);
    static void sendScore();
    static void sendGameStatus();
    static void sendGameOver();
    static void sendStageClear();
    static void sendDead(const std::string& objectID);
    static void sendRemove(const std::string& objectID);
    static void sendZone(const Bounds& zone, const Vec3& spawnPos);
    static void sendGrab(GameObj* obj, const std::string& grabbedID);
    static void sendTransition(CameraBound* camBound);
    static void sendRestartMap();
    static void sendAction(GameObj* obj, int state);
    /// The health and random cursor that a blow decided here left, for a blow that changed nothing else.
    static void sendWound(GameObj* obj);

    static void receiveSpawnPlayer(const std::string& objectID, const std::string& name, int skinID);
    static void receiveShowMap(const std::string& key);
    static void receiveScore(int seatID, int damage, int death);
    static void receiveGameStatus(int stageID, int waveID, const std::string& playerStr, const std::string& deadStr,
                                  Vec3 spawnPos, Vec3 camPos, float checkPointID);
    static void receiveGameOver();
    static void receiveStageClear();
    static void receiveDead(const std::string& objectID);
    static void receiveRemove(const std::string& objectID);
    static void receiveZone(Vec3 min, Vec3 max, Vec3 spawnPos);
    static void receiveGrab(const std::string& senderID, const std::string& grabberID, const std::string& grabbedID,
                            const std::string& grabAnim, Vec3 pos, Vec3 euler, float dirX, float dirZ, float hp,
                            int grabState, int grabbedState);
    static void receiveTransition(const std::string& senderID, const std::string& camBoundID,
                                  const std::string& transition);
    static void receiveRestartMap(const std::string& senderID, Vec3 spawnPos);
    static void receiveAction(const std::string& senderID, const std::string& objectID, int state, Vec3 pos, Vec3 euler,
                              Vec3 vel, float dirX, float dirZ, float hp, int rndID,
                              const std::optional<std::string>& targetID, int spawnID, int level);
    static void receiveWound(const std::string& senderID, const std::string& objectID, float hp, int rndID);
};
