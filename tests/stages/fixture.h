#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "tools/common/game_run.h"
#include "world/player.h"

/// The game's scene in the fight state of a stage, with the director switched off so that it decides nothing.
void openStage(int stageID = 1);

/// Loads these lines, written in the map kit's words on a wide floor, under the rules of the map of that number.
void loadMap(const std::string& lines, int mapID = GameUI::kCampaignMap);

/// Spawns a human fighter: first this device's own, then co-op partners.
Player& joinPlayer(Vec3 position);
Player& joinPlayer();
/// A computer-driven member of the gang, placed as the director places one.
Player& joinPartner(const std::string& name, Vec3 position);

/// The fighters that are not human, in the order they registered.
std::vector<Player*> opponents();
Object& nodeNamed(const std::string& name);
void defeat(GameObj& obj);

/// Whole steps; a super move does not stop time.
void runSteps(int count = 1);
/// The steps that it took for the condition to hold; -1 when it did not.
int stepsUntil(const std::function<bool()>& condition, int most = 2000);

testing::AssertionResult isNear(Vec3 actual, Vec3 expected, float within = 0.01f);
