/*
 * Sets up a one-against-one fight for the AI tests: SetUp opens the sparring stage, lays the
 * floor, places both fighters and lets them settle. A test then hands the enemy a routine through
 * adopt and steps the simulation.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/common.h"
#include "core/content/item.h"
#include "director/game_ui.h"
#include "stages/map_manager.h"
#include "tools/common/sparring.h"

using S = ObjectStates;

constexpr int kRoutines[] = {
    S::AIWALK,       S::AI_TRASHSHOOTER, S::AI_TRASHJUMPER, S::AI_TRASHVIGILANTE, S::AI_MIDSHOOTER,   S::AI_MIDBOSS,
    S::AI_MIDJUMPER, S::AIBVULCRUX,      S::AI_BROCK,       S::AI_BERFA,          S::AI_MACABRE,      S::AI_EAGLE,
    S::AI_SMITH,     S::AI_BEARWOLF,     S::AI_LORD,        S::AI_RAVEN,          S::AI_RAVEN_PHASE2, S::AI_NAMELESS,
    S::AI_SHMEENIS,  S::AI_HANGER,       S::AI_JACOB,       S::AI_MESSENGER,      S::AI_ENVOY,        S::AI_CRUSHINATOR,
};

/// A player who stands still and an enemy, on a floor whose top is at 0.
class Duel : public testing::Test {
protected:
    static constexpr const char* kFighter = "charjimothy";

    void SetUp() override {
        sparring::open();
        buildGround();
        player = &sparring::placePlayer(kFighter, {20, 0, 0});
        enemy = &sparring::placeAi(kFighter, {30, 0, 0});
        sparring::run(3);
        // Full health is the baseline of the tests' "was hurt" checks, and the large pool outlasts
        // long fights.
        player->hp = player->maxHP = 1e4f;
    }

    virtual void buildGround() { sparring::addSolid({-100, -1, -50}, {100, 0, 50}); }

    // Sets the default as well, so that a fighter falling back to it resumes this routine.
    static void adopt(Player& fighter, int routine) {
        fighter.defaultState = routine;
        fighter.setState(routine);
    }

    Ref<Player> player, enemy;
};
