#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "world/object_states.h"

/// What a row of the roster can say about a character, and what holds where it says nothing.
struct ItemFields {
    static constexpr int trashHP = 45;
    static constexpr int midHP = 70;
    static constexpr float defaultWalkSpeed = 0.1f;

    std::string name;
    std::string displayName;
    std::string description;
    std::array<std::optional<std::string>, 6> skillList;
    int starCount = 3;
    bool isChar = true;

    bool hasSuper = false;
    bool hasCombo = true;
    bool hasGesture = false;
    bool hasCharge = true;
    bool hasAirCombo = false;
    bool hasAirGesture = false;
    bool hasAirSuper = false;

    // Clips that replace the fighter's own; an empty name replaces nothing.
    std::string walkAnim, hurtAnim, climbAnim, jumpAnim, flipAnim, crawlAnim, carryAnim, throwAnim;
    std::string attackAnim, lowAttackAnim, jumpAttackAnim, comboAnim, chargeAnim, gestureAnim, superAnim;
    std::string airComboAnim, airGestureAnim, airSuperAnim;
    std::string idleAnim = "charjimothyidle";
    std::string aiGrabAnim;  // the AI grabs only when this is set

    float walkSpeed = 0.07f;    // units per step
    float chargeSpeedX = 120;   // steps to fill the combo meter
    float chargeSpeedY = 1500;  // steps to fill the super meter
    float jumpAttackOffsetY = 0;
    float jumpVelY = 0.2f;
    float jumpGravY = -0.009f;
    int flyKickFrame = 2;

    /// The AI's usual routine, then the one it takes as a boss or rival (0 for none).
    std::array<int, 10> aiList{ObjectStates::AIWALK};
    engine::Vec3 aiAttackRange{2, 0, 1.5f};
    engine::Vec3 aiRemoveRange{999, 999, 999};
    float aiHP = 45;
    float aiWalkSpeed = 0;
    float aiSlideRatio = 1;
    int aiFallPoint = 100;

    int aiAttackPercent = 30;
    int aiBlockPercent = 30;
    int aiWakePercent = 20;
    int aiShootPercent = 10;
    int aiGrabPercent = 30;
    int aiRapidPercent = 20;

    // Steps for which the AI holds its wind-up, so that a player can react.
    int aiAttackDelay = 0;
    int aiChargeDelay = 0;
    int aiComboDelay = 0;
    int aiGestureDelay = 0;
    int aiSuperDelay = 0;

    // The state that the AI enters for each purpose.
    int aiAttack = ObjectStates::S_ATTACK;
    int aiCounterAttack = ObjectStates::S_CHARGE;
    int aiBallAttack = ObjectStates::S_COMBO;
    int aiCreativeAttack = ObjectStates::S_GESTURE;
    int aiAntiAir = ObjectStates::S_ATTACK;
    int aiGrab = 0;
    int aiAntiBall = ObjectStates::S_BLOCK;
};

/// One kind of character: its moves, borrowed clips, AI tuning and texts, in the language current when it was built.
class Item : public ItemFields {
public:
    /// `objectName` is such as "charpauline". One that is not in the roster gives a plain fighter.
    explicit Item(const std::string& objectName);

    /// The object names that have a definition of their own.
    static std::vector<std::string> rosterNames();
};
