/*
 * Measures the playable fighters against each other by performing their moves on training targets
 * through a simulated pad. Trials yield damage and steps, from which the tests compare pace
 * between star ratings and the worth of supers. The last test instead repeats one move against a
 * boss, step by step, and asks whether the boss still gets to attack.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/move_trial.h"
#include "tools/common/training_room.h"

namespace {

using S = ObjectStates;
using Button = Pad::Button;

class Balance : public testing::Test {
protected:
    std::optional<Pad> pad;
    std::vector<std::string> playable{GameUI::rareList.begin(), GameUI::rareList.end()};

    void SetUp() override {
        launchGame();
        pad.emplace();
        runFrames(2);
        playable.push_back("jimothy");
    }

    // The state must be listed in allMoves(), because the search result is dereferenced without a
    // check.
    Trial perform(const std::string& fighter, int state) {
        return tryMove(*pad, fighter, *std::ranges::find(allMoves(), state, &Move::state), 2, "");
    }
};

/// The plain attack, tapped until its three blows have landed.
Trial performString(Pad& pad, const std::string& fighter) {
    const Player& hero = enterTrainingRoom(fighter);
    const Player& target = placeTarget(1.5f);
    Trial trial;
    // After the third blow the tapping stops but the count runs on until the attack state ends, so
    // recovery is part of the cost.
    for (; trial.steps < 300 && (trial.hits < 3 || hero.state == S::S_ATTACK); ++trial.steps) {
        if (trial.hits < 3) pad.tap(Button::A);
        pad.send();
        runFrames();
        // A hit is a step in which the total damage grew, so this comparison must come before the
        // total is stored. Two blows within one step count once.
        trial.hits += target.maxHP - target.hp > trial.damage;
        trial.damage = target.maxHP - target.hp;
    }
    return trial;
}

TEST_F(Balance, DamagePerSecondRisesWithTheStars) {
    std::map<int, std::map<std::string, float>> paceByStars;
    for (const std::string& fighter : playable) {
        float damage = 0, steps = 0;
        for (const Trial& trial :
             {performString(*pad, fighter), perform(fighter, S::S_COMBO), perform(fighter, S::S_CHARGE)}) {
            // Sums are divided at the end, so long moves weigh more: 30 damage in 60 steps and 30
            // in 30 make 60 / 90, or 0.67, not the mean 0.75.
            damage += trial.damage;
            steps += trial.steps;
        }
        paceByStars[Item("char" + fighter).starCount][fighter] = damage / steps;
    }
    // The map runs from few stars to many. Starting at zero, the lowest group needs just a
    // positive pace; a group averaging 1.0 then demands more than 1.15 of the next.
    float averageBelow = 0;
    for (const auto& [stars, paces] : paceByStars) {
        float average = 0;
        for (const auto& [fighter, pace] : paces) average += pace / paces.size();
        EXPECT_GT(average, 1.15f * averageBelow) << stars << " stars";
        // A long reach is paid for in pace, but nobody is a dud.
        for (const auto& [fighter, pace] : paces) EXPECT_GT(pace, 0.7f * average) << fighter;
        averageBelow = average;
    }
}

TEST_F(Balance, ASuperIsWorthTwoChargedAttacksOrHasAnEffect) {
    for (const std::string& fighter : playable) {
        if (!Item("char" + fighter).hasSuper) continue;
        const Trial super = perform(fighter, S::S_SUPER);
        // The charged attack is performed only for a super without an effect.
        EXPECT_TRUE(!super.effect.empty() || super.damage >= 2 * perform(fighter, S::S_CHARGE).damage) << fighter;
    }
}

struct Habit {
    const char* name;
    void (*press)(const Player& me, Pad& pad);
};

constexpr Habit kHabits[] = {
    {"plain string", [](const Player&, Pad& pad) { pad.tap(Button::A); }},
    {"gesture", [](const Player&, Pad& pad) { pad.tap(Button::Y); }},
    {"charge",
     [](const Player& me, Pad& pad) {
         // Lets go once kPressA has reached 22 and the fighter is back in its default state, so a
         // charge is not released into another move.
         if (me.kPressA < 22 || me.state != me.defaultState) pad.hold(Button::A);
     }},
    {"jump kick",
     [](const Player& me, Pad& pad) {
         // Jumps from the ground, presses nothing while rising, and kicks on the way down.
         if (me.isGrounded() || me.vel.y < 0) pad.tap(me.isGrounded() ? Button::B : Button::A);
     }},
};

/// Whether a boss whom every hit stuns, as in a rumble, gets to swing before a player has beaten it with one move.
bool getsToSwing(Pad& pad, const std::string& fighter, const Habit& habit) {
    constexpr int kPatience = 1200;
    Player& me = enterTrainingRoom(fighter);
    GameUI::bossStunPercent = 100;
    const Ref<Player> boss = placeInRoom("charberfa", {1.5f, 0, 0}).get<Player>();
    boss->isBoss = boss->isSpawn = true;
    boss->ownerID = Common::getMyPlayerID();
    // A rumble names its entrants on the stage, and only what has a name there can be held and thrown.
    MapManager::addObjectID("rumble_0", boss.get());
    runFrames();
    // Enough health that the boss cannot end the trial by winning.
    me.hp = me.maxHP = 1e5f;
    for (int step = 0; step < kPatience; ++step) {
        me.chargeRatioY = 0;
        const Vec3 gap = boss->pos - me.pos;
        // Also steers when the boss is near but behind: with gap.x at -1 and dirX at 1 the product
        // is negative, and the push to the left turns the fighter round.
        const bool closesIn = std::fabs(gap.x) > 1.3f || gap.x * me.dirX < 0;
        pad.push(closesIn ? (gap.x > 0 ? 1 : -1) : 0, std::fabs(gap.z) > 0.4f ? (gap.z > 0 ? 1 : -1) : 0);
        // A press already under way or a jump is carried on even if the gap opens, or the habit
        // would break off half-way.
        if (gap.length() < 2.4f || me.kPressA > 3 || !me.isGrounded()) habit.press(me, pad);
        pad.send();
        runFrames();
        if (boss->hp <= 0) return false;
        // An attack counts only after the boss has been hurt, since one begun before that says
        // nothing about the move.
        if (boss->hp < boss->maxHP && boss->areaAttackFrame == 1) return true;
    }
    // A move that never hurt it has not held it down either.
    return boss->hp == boss->maxHP;
}

TEST_F(Balance, NoRepeatedMoveKeepsABossFromActing) {
    for (const std::string& fighter : playable)
        for (const Habit& habit : kHabits)
            if (habit.name != std::string_view("gesture") || Item("char" + fighter).hasGesture) {
                EXPECT_TRUE(getsToSwing(*pad, fighter, habit)) << fighter << "'s " << habit.name;
            }
}

}  // namespace
