#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/engine.h"

class Player;
class Terrain;
struct Self;

/// A player's own fighter as the screen shows it on one step: where it is drawn, which of its clips plays and how far
/// through, and what the HUD shows of its health and gauges and of what it holds or rides.
struct OwnLook {
    /// What its clip tells: standing or walking, crouching, a jab or a swing of what it holds, in a jump, a kick from
    /// a jump, guarding, on a ladder, carrying something, being hurt, or any other move.
    enum class Pose { Stand, Crouch, Jab, Air, Kick, Guard, Climb, Carry, Hurt, Busy };

    int step = 0;
    /// Its template's name: a fighter of the gang that takes over looks otherwise.
    std::string look;
    Vec3 position;
    float facing = 1;
    bool isGrounded = true, isSideView = false;
    Pose pose = Pose::Stand;
    /// How far through its clip, from 0 to 1.
    float poseTime = 0;
    float health = 1;
    bool isComboReady = false, isSuperReady = false, isAirComboReady = false, isAirSuperReady = false;
    bool shoots = false, isRiding = false, isUnarmed = true;
    /// The screen showed this step more than once: a super's flash held the game on it.
    bool isHeld = false;

    /// What is drawn of the fighter and shown by the HUD now.
    static OwnLook of(const Player& me);
};

/// What the hand did on one step: where it pushed the stick, which buttons went down afresh and which were held.
struct OwnPress {
    enum Button { A, B, X, Y, Count };

    int step = 0;
    engine::Vec2 stick;
    std::array<bool, Count> down{}, held{};
    /// Attack pressed standing over something to pick it up.
    bool picksUp = false;
};

/// Where the player saw their fighter's feet on a step, whether it stood or walked free there, and where their hand
/// pushed the stick on that step: what they feel walls and see decks by.
struct OwnFooting {
    int step = 0;
    Vec3 feet;
    engine::Vec2 stick;
    bool isWalking = false;
};

/// How a player knows their own fighter now: from the look of it that they see, late, run on through what they have
/// pressed since, at the pace, for the time and along the arc that they have seen it walk, move and jump on earlier
/// looks. It is handed nothing but those looks and presses; a blow that has landed since the look stays unseen.
class OwnFighter {
public:
    /// The moves whose length it learns, each from a press to the look that shows the fighter free again; and how long
    /// a blow that makes it flinch, or one that knocks it down, holds it, from the look that shows the blow land; how
    /// long it guards, and how long any other move that it was seen in lasts, from the first look of each.
    enum class Move { Jab, Combo, Super, Gesture, Charge, PickUp, Flinch, Fall, Guard, Other, Count };

    /// A look, on the step on which the screen shows it.
    void look(const OwnLook& seen);
    /// What the hand sent on that step, after the look.
    void pressed(const OwnPress& press);
    /// The fighter now, from the look of `lateness` steps ago and the presses since, learning from that look. Its side
    /// and whether it has a gesture the player knows. Given the ground that the screen shows, a walk run on stops at
    /// its walls and drops off its edges, and a jump or a drop comes down on its floors.
    Self now(int lateness, int team, bool hasGesture, const Terrain* ground = nullptr);
    /// The look that the player sees now, of `lateness` steps ago, with the stick pushed on its step; none before the
    /// first look of a life has come round.
    std::optional<OwnFooting> footing(int lateness) const;
    /// Between lives: the looks and presses go, what it learned stays.
    void forget();
    /// How its fighter jumps, as a player knows it before seeing a whole jump: from the pace at which it leaves the
    /// ground and the pull that brings it down. The first whole jump that it sees replaces this.
    void expectJump(float speed, float gravity);

    /// How many steps a move lasts, as learned; a cautious guess until seen, and none for what the hand did not begin.
    int lengthOf(Move move) const;
    /// How far a step of walking takes the fighter, along the street and across it; 0 until seen.
    Vec3 pace() const;
    /// How high above its take-off the fighter is so many steps into a jump, and how long a jump lasts; 0 until seen.
    float heightAt(int steps) const;
    int jumpLength() const { return jumpLength_; }
    /// How much faster it falls each step in the air, as the last whole jump showed it; 0 until seen.
    float gravity() const;

private:
    void learnFrom(std::size_t look);
    /// The step of the last blow that the looks from `first` to `last` show the fighter take, and what it did.
    std::optional<std::pair<int, Move>> blowIn(std::size_t first, std::size_t last) const;

    std::deque<OwnLook> looks_;
    std::deque<OwnPress> presses_;
    /// How far a step took it while it walked, latest last.
    std::vector<float> strides_[2];
    std::array<std::vector<int>, static_cast<std::size_t>(Move::Count)> lengths_;
    /// The heights of the last whole jump seen, a step apart from its press.
    std::vector<float> arc_;
    int jumpLength_ = 0;
    /// The pull that a jump is expected to show until one has shown it.
    float expectedPull_ = 0;
    /// The step of the last look that it learned from.
    int learnedTo_ = -(1 << 30);
};
