#pragma once

#include <functional>
#include <string>

#include "tools/common/bot/perception.h"

class Navigator;
class Pad;
class Player;

/// What a player knows of their own fighter: where it is and how it stands, what the HUD shows of its health and
/// gauges, which weapon it holds, and what they are pressing. Nothing else of the fighter's state.
struct Self {
    Vec3 position;
    float facing = 1;
    int team = 0;
    bool isGrounded = true, isSideView = false;
    /// Standing or walking, so free to start a move; in a jump; guarding.
    bool isFree = false, isAirborne = false, isGuarding = false;
    /// Standing or walking and in no move, so that the attack button picks up what lies underfoot.
    bool isStanding = false;
    float health = 1;
    bool isComboReady = false, isSuperReady = false, hasGesture = false, hasAirCombo = false, hasAirSuper = false;
    /// Holding a gun or riding something that shoots, or carrying something to throw.
    bool shoots = false;
    /// On a bike or in a tank; on a ladder; carrying something to throw.
    bool isRiding = false, isClimbing = false, isCarrying = false;
    /// Flinching, knocked down or thrown, until free again.
    bool isHurt = false;
    /// Fists, not a weapon.
    bool isUnarmed = true;
    /// How long the attack button has been down.
    int attackHeld = 0;
    int airSteps = 0;

    static Self of(const Player& me);
};

/// What a fair bot has set its mind on, from what it saw.
struct FairAim {
    enum class Kind { None, Foe, Food, Weapon, Crate, Sleeper, Way };

    Kind kind = Kind::None;
    Sighting thing;
    /// Where to stand.
    Bounds place;

    std::string describe() const;
};

/// What a fair bot's tactics may ask of its fighter's legs, and nothing else of the fighter.
class Legs {
public:
    Legs(const Navigator& navigator, const Player& body) : navigator_(navigator), body_(body) {}

    /// Whether the fighter can walk that far without meeting a wall or an edge.
    bool canWalk(Vec3 offset) const;
    /// Pushes the stick towards the point along each axis on which that is safe.
    void edgeTowards(Vec3 point, Pad& pad) const;

private:
    const Navigator& navigator_;
    const Player& body_;
};

/// Where a thing that was seen is by now, had it gone on as it moved.
Vec3 expectedPosition(const Sighting& thing);

/// The way on, as the camera leads: the right of the screen, at any height and depth. The street runs to the right,
/// and the camera follows a fighter who walks on until the end of this part of it holds the screen, or someone who
/// is still to be beaten there does.
FairAim wayOn(const Self& me, const View& view);

/// The most pressing thing on screen: food when hurt, the nearest foe, loot nearby, a sleeper, then the way on. A
/// pick-up that it set off for is kept to over one that is only a little nearer.
FairAim chooseFairAim(const Self& me, const View& view, const FairAim& way,
                      const std::function<bool(const Sighting&)>& isWorthTrying, std::uintptr_t setOffFor = 0);

/// Whether a fair bot is in a duel: one boss awake on screen, and no other foe.
struct DuelWatch {
    bool isOn = false;

    void watch(const Self& me, const View& view);
};

/// How a fair bot fights, from what it saw.
class FairBrawler {
public:
    /// Call it once a look, before the rest.
    void watch(const Self& me, const View& view) { duel_.watch(me, view); }
    /// Steps out of the way of a blow or a shot that it sees coming, or guards; false when nothing threatens.
    bool evade(const Self& me, const View& view, const Legs& ground, Pad& pad) const;
    /// Steps back out of a crowd; false when none presses in.
    bool keepClear(const Self& me, const View& view, const Legs& ground, Pad& pad) const;
    void fight(const Self& me, const Sighting& foe, const Legs& ground, Pad& pad);

private:
    void strike(const Self& me, const Sighting& foe, const Legs& ground, Pad& pad);

    DuelWatch duel_;
    int nextGesture_ = 0;
    int nextLeap_ = 0;
};
