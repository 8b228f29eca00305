#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/engine.h"
#include "world/object_states.h"

class AreaPlatformer;
class CameraBound;
class Item;
class Ladder;
class Mount;
class MovingPlatform;
class Wave;

/// The base of every stage object that takes part in states, hits and state messages.
/// Speeds are units per step. A field whose name ends in Frame is a value of the step clock unless it says otherwise.
class GameObj : public Component, public ObjectStates {
public:
    /// A text that can be unset. It starts as the empty text, which counts as set.
    using OptionalText = std::optional<std::string>;

    /// The poise of an ordinary fighter, and so the `fallDamage` that knocks one down at once.
    static constexpr int kFullPoise = 100;

    // Identity and role
    std::string objectID;
    /// The player whose peer drives this object.
    std::string ownerID;
    std::string nickName;
    int teamID = 0;
    /// The input slot: 0 to 3 on this device, 9 for the fighters of other players.
    int controllerID = 0;
    int charID = 0, skinID = 0, level = 0;
    int weaponID = 0, weaponType = 0;
    /// The cursor of this object's own random stream.
    int rndID = 0;
    /// Counts the children it has made, for their ids.
    int spawnID = 0;
    std::shared_ptr<Item> item;
    bool isAI = false, isHuman = false, isOtherPlayer = false;
    bool isChar = false, isEnemy = false, isEnemyImmune = false;
    bool isBoss = false, isMidBoss = false, isSpecial = false;
    bool isSpawn = false, isFireball = false;
    /// Asleep: waiting for a player, or held by a wave.
    bool isIdle = false;
    /// In a side-view section, where nothing moves in depth.
    bool isPlatformer = false;
    bool isInit = false;

    // State
    int state = 0;
    /// Steps since the last state change; a handler sees 1 on its first step.
    int stateFrame = 0;
    /// Where a finished action returns to.
    int defaultState = 0;
    /// The reactions to a hit; 0 disables one.
    int hurtState = 0, fallState = 0, dieState = 0;
    int introState = 0, idleState = 0;
    /// What the attack button does.
    int attackState = 0;
    int spawnFrame = 0, endFrame = 0, wakeFrame = 0;
    /// Received state messages are ignored until then.
    int lockStateFrame = 0;
    int blockLadderFrame = 0, blockGrabFrame = 0, blockPickupFrame = 0;

    // Pose and motion
    Vec3 pos, oldPos, spawnPos;
    Vec3 euler, startEuler;
    Vec3 vel, velDamp, grav;
    Vec3 walkVel, walkVelDamp;
    /// The speed that the stick gives on each axis; 0 leaves the axis alone.
    Vec3 steer;
    Vec3 sentVel;
    /// Facing: -1 or +1.
    float dirX = 0, dirZ = 0;
    /// The heading, in radians.
    float angle = 0;
    float walkSpeed = 0, defaultWalkSpeed = 0;
    bool canFlip = false, lockSteer = false;
    Vec3 standBoxCenter, standBoxSize;

    // What its hits do
    float damage = 0, baseDamage = 0;
    /// The poise that a hit takes.
    int fallDamage = 0;
    /// The steps of hit-stop that a hit causes.
    int shakeDelay = 0;
    /// Knock-back, and the speed of a victim let go from a grab: x along the ground, y upward.
    Vec3 hurtImpact, victimVel;
    bool isInvFall = false, isHitFireball = false, isSpawnTrail = false;
    int attackFrame = 0;
    /// Numbers the activations of the hit box, each of which hits a victim once.
    int areaAttackID = 0;
    /// Steps the hit box has been on.
    int areaAttackFrame = 0;
    float chargeRatioX = 0, chargeRatioY = 0;
    int ammo = 0, weaponHP = 0;

    // What hits do to it
    float hp = 0, maxHP = 0, hurtRatio = 1;
    /// Poise: at 0 a hit knocks it down.
    int fallPoint = 0, maxFallPoint = 0;
    int hurtTime = 20;
    int hurtFrame = 0, invFrame = 0;
    /// Invulnerable steps after a hit that it survives.
    int invFrameHurt = 0;
    Vec3 hurtVel, hurtPos;
    bool isBlockReady = false;
    float aiBlockPercent = 0;
    int blockCount = 0;
    /// The last attacks that hit it, as a ring.
    std::array<OptionalText, 4> attackerList;
    int attackListID = 0;
    /// Steps left of the hit-stop and of the animation freeze.
    int shakeFrame = 0, delayFrame = 0;
    Vec3 shakePos;

    // Holding and being held
    std::string grabbedID;
    OptionalText grabberID = "";

    // The AI's plans
    int idleTime = 2;
    int thinkInterval = 0, aiSuperFrame = 0;
    std::string targetID;
    Ref<GameObj> targetObj;
    Vec3 targetPos;
    float targetAngle = 0, targetDist = 0;
    /// Who holds the flanks of this target.
    Ref<GameObj> enemyLeft, enemyRight;

    // Effects
    Vec3 spin, grow;
    float alpha = 1, fadeSpeed = 0;

    // Clips and cues
    std::string animName;
    float animSpeed = 0;
    std::string walkAnim, hurtAnim, climbAnim, jumpAnim, flipAnim, crawlAnim, rideAnim, carryAnim, throwAnim;
    std::string attackAnim, lowAttackAnim, comboAnim, chargeAnim, gestureAnim, superAnim;
    std::string airComboAnim, airGestureAnim, airSuperAnim;
    std::string chargeSound, comboSound, gestureSound, dieSound;
    OptionalText attackSound = "";
    /// Armed by clip events and cleared by state changes: a hit becomes a grab, or the attacker bounces off.
    OptionalText grabAnim = "", reboundAnim = "", landAnim = "", launchAnim = "";

    // Its parts, templates and surroundings
    Ref<CharacterController> control;
    /// The hit box, active only while an attack can land.
    Ref<Object> areaAttack;
    /// Where a grabbed victim is held.
    Ref<Object> charDummy;
    Ref<Object> objSwoosh1, objSwoosh2;
    std::vector<Ref<MeshRenderer>> render;
    std::vector<Ref<Object>> objSpawn, objLink;
    Ref<Object> objDie;
    Ref<GameObj> objParent, objAttacker;
    Ref<Mount> objMount;
    Ref<Ladder> objLadder;
    Ref<CameraBound> camBound;
    Ref<AreaPlatformer> areaPlatformer;
    Ref<MovingPlatform> objPlatform;
    Ref<Wave> wave;

    /// The base start-up. Cuts the object's name down to its template's.
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    virtual void onGrabbed(GameObj* objAttack);
    virtual void onHurt(GameObj* objAttack);
    virtual void onAttack(GameObj* objProne);

    /// Ends all that belonged to the old state. It tells no other peer: sendAction does.
    void setState(int newState);
    void sendAction();
    void sendAction(int s);

    void setShake(int frames);
    void updateShake();
    void setDelay(int frames);
    void updateDelay();
    void initFlash() {}
    void OnDestroyed();

    const std::string& name() const { return object().name; }
    /// Sets `pos` and puts the object there.
    void moveTo(Vec3 position);
    /// Through the controller when one is switched on, else straight there. Leaves `pos` alone.
    void moveBy(Vec3 displacement);
    /// One step of motion: moves by its velocities, and by `drift` unless it is at rest, then damps and falls.
    void advance(Vec3 drift = {});
    /// Stands the object upright at this yaw, in radians. Leaves `angle` alone.
    void setYaw(float radians);
    /// Sets `angle` and turns the object to it.
    void face(float radians);
    /// False without a controller.
    bool isGrounded() const;
    /// Whoever has grabbed or carries it; null when there is no one, or they are gone.
    GameObj* holder() const;
    Animation* animation() const;
    /// Null outside the list.
    Object* spawnTemplate(int index) const;
};
