#pragma once

#include "ai/walker.h"

namespace ai {

// rank_and_file.cpp
extern const Profile kWalker, kWeakShooter, kWeakJumper, kVigilante, kCarrier;
// mid_level.cpp
extern const Profile kMidShooter, kMidBoss, kMidJumper;
// classic_bosses.cpp
extern const Profile kBvulcrux, kBrock, kBerfa, kMacabre, kEagle, kSmith;
// reactive_bosses.cpp
extern const Profile kBearwolf, kLord, kRaven, kRavenSecondPhase;
// late_bosses.cpp
extern const Profile kNameless, kShmeenis, kHanger, kJacob, kMessenger, kEnvoy, kCrushinator;

}  // namespace ai
