#pragma once

// What a player learns of fighting by playing, which every bot shares.
namespace fighting {

inline constexpr float kReach = 2.1f;
inline constexpr float kChargeReach = 2.5f, kSuperReach = 3.5f;
inline constexpr float kLaneWidth = 1.1f, kDangerWidth = 1.3f;
/// A shot that is nearer than this many steps cannot be jumped any more.
inline constexpr int kVaultSteps = 14;
/// Holding the attack button any longer than this makes its release a charged attack.
inline constexpr int kChargedSteps = 22;
/// Any longer than this it is being held, not tapped.
inline constexpr int kHeldSteps = 3;
inline constexpr int kGestureInterval = 420;
inline constexpr int kLeapInterval = 1800;
/// Special moves reach this far, and may carry a fighter as far.
inline constexpr float kDashLength = 4.5f;

}  // namespace fighting
