#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/input.h"
#include "world/game_obj.h"

class Character : public GameObj {};

/// A fighter: a person's or the AI's, the pet dog, or a crate. Its definitions lie in world/fighter/ and in ai/.
class Player : public Character {
public:
    /// This device's own fighter; unset in local co-op.
    static inline Ref<Player> player;

    /// The model's name, which begins the names of its clips and cues.
    std::string skeleton;
    int colorID = -1;
    /// Rides along with the camera's scroll.
    bool isAttachCamera = false;
    bool isCrawl = false;
    /// Keeps a grabber invulnerable until its clip says otherwise.
    bool isAutoInv = false;
    /// Which of the two flinches was shown last.
    int animID = 0;
    float groundHeight = 0;
    /// Its height when it last stood or crouched.
    float prevGroundHeight = 0;
    /// Moves it during walk-along cut-scenes.
    Vec3 transVel;
    int sendWalkTime = 0;
    int blockShootFrame = 0;
    int aiLockWalkFrame = 0;
    /// The clip that the game-over freeze stopped, and the speed that it had.
    std::optional<std::pair<std::string, float>> aiFrozenClip;
    /// The bomb that the AI last went for, and the steps it has stood at it without being able to take it.
    Ref<GameObj> aiBomb;
    int aiBombWaitSteps = 0;
    /// The steps that it has carried something with nobody left to throw it at.
    int aiIdleCarrySteps = 0;
    /// Since when its walk at its target has been held back without coming nearer, and how far off it was then; and
    /// the way that its walk last set it going, on which step.
    struct Headway {
        Ref<GameObj> target;
        int frame = 0;
        float gap = 0;
        Vec3 asked;
        int askedFrame = 0;
    } aiHeadway;
    /// A target that it gave up as out of its reach, and passes over when it chooses one until `aiPassOverFrame`.
    Ref<GameObj> aiPassOver;
    int aiPassOverFrame = 0;

    /// The pick-up within reach.
    Ref<GameObj> objPickup;
    Ref<Object> objPickupCursor, objCorpse, objCharge;

    engine::Key keyUp{}, keyDown{}, keyLeft{}, keyRight{};
    engine::Key keyBtnA{}, keyBtnB{}, keyBtnX{}, keyBtnY{}, keyBtnUp{}, keyBtnDown{}, keySpace{};
    /// Steps for which each button has been held: 1 is a fresh press.
    int kPressA = 0, kPressB = 0, kPressX = 0, kPressY = 0;
    int kPressAFrame = 0;

    static Player* GetMyPlayer() { return player; }
    /// This device's own fighter, else the first of its fighters that is alive.
    static Player* GetMainPlayer();
    bool isMyPlayer() const { return player.get() == this; }

    // Set-up and step
    void onStart() override;
    void onStep() override;
    void initDamage();
    void initPlayer();
    void setHumanPlayer();
    void setMyPlayer();
    /// Faces straight along `dirX`.
    void snapAngle();

    // The AI
    void doAI();
    /// True when it changed the state.
    bool doPlatformAI();
    void doAIFollow();

    // Movement states
    void doStand();
    void doWalk();
    void doCrawl();
    void doCrawlTo();
    void doJump();
    void doJumpAttack();
    void doClimb();
    void doRebound();
    void doLand();
    void doLaunch();

    // Attack states
    void doAttack();
    void doLowAttack();
    void doCombo();
    void doAirCombo();
    void doSuper();
    void doAirSuper();
    void doGesture();
    void doAirGesture();
    void doCharge();

    // Reactions
    void doBlock();
    void doHurt();
    void doFall();
    void doSplat();
    void doDie();

    // Grabs, carries and throws
    void doGrab();
    void doGrabbed();
    void doPickup();
    void doCarry();
    void doCarryTo();
    void doThrow();

    // Items
    void setWeapon(int w);
    /// Attaches the model of item `w`; below 0, drops whatever is held.
    void setWeapon2(int w);
    void doSword();
    void doPole();
    void doGun();
    void doRocket();
    void doDog();
    void doDogAttack();
    void doBike();
    void doTank();

    // After-images
    void spawnTrail();
    void doTrail();

    // Clips and cues. Speed 1 is a clip's own pace and 0 holds its pose; times run from 0 to 1.
    void doAnim(const std::string& anim, float speed = 1);
    void setAnimSpeed(const std::string& anim, float speed);
    void setAnimTime(const std::string& anim, float time);
    void holdPose(const std::string& anim, float time);
    void playSound(const std::string& soundName);

    // Clip events
    void onAnimComplete();
    void onCycleComplete();
    void releaseVictim();
    void doSpawn(int spawnType);
    void doSpawn2(int spawnType);
    void spawnSwoosh(const std::string& part);
    void destroySwoosh(const std::string& part);
    void addHP(float ratio);
    void setDamage(float val) { damage = baseDamage * val; }
    void setFallDamage(int val) { fallDamage = val; }
    void setShakeDelay(int val) { shakeDelay = val; }
    void setHurtImpactX(float val) { hurtImpact.x = val; }
    void setHurtImpactY(float val) { hurtImpact.y = val; }
    void setVictimVelX(float val) { victimVel.x = val; }
    void setVictimVelY(float val) { victimVel.y = val; }
    void setHitFireball() { isHitFireball = true; }
    void setInvFall() { isInvFall = true; }
    void setInv(int frames);
    void setReboundAnim(const std::string& str) { reboundAnim = str; }
    void setGrabAnim(const std::string& anim) { grabAnim = anim; }
    void setSteerX(float x);
    void setVelX(float x);
    void setTeleportX(float x);
    void setVelY(float y) { vel.y = y; }
    void setGravY(float y) { grav.y = y; }
    void setVelDampX(float x) { velDamp.x = velDamp.z = x; }
    void setVelDampY(float y) { velDamp.y = y; }
};

/// Whether this device judges what `attacker` does to `victim`, and takes and tells the health that it costs: the
/// device whose player gives or takes it, or else the master client's, as for harm from no fighter (a pit). So no two
/// devices take the same health, and another player's fighter loses health only on its player's.
bool judgesHarmHere(const GameObj* attacker, const GameObj& victim);
