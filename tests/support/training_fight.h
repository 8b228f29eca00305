#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/common.h"
#include "tools/common/game_run.h"
#include "tools/common/training_room.h"

/// A fight in the emptied training room, on the real loop. `hero` faces right and is worked by the keyboard.
class TrainingFight : public testing::Test {
protected:
    using Key = engine::Key;
    static constexpr Key kAttack = Key::N, kJump = Key::M, kCombo = Key::H, kSpecial = Key::J;

    Ref<Player> hero;

    /// Starts with Jimothy.
    void SetUp() override;
    /// Starts over, with any fighter.
    void playAs(const std::string& fighter);

    /// Holds a key for so many steps, then lets go of it for one.
    void press(Key key, int steps = 1);
    /// False when the hero is not back in its default state within five seconds.
    bool finishMove();
    /// One press, and whatever it starts to its end.
    void perform(Key key);
    /// Puts an item at the hero's feet and picks it up.
    void pickUp(const std::string& item);

    /// The objects of that name in the scene.
    static int count(const std::string& name);
    /// Lands one hit of a passing blow on the victim, through the contact of a real collider.
    static void strike(GameObj& victim, float damage, int fallDamage = 10,
                       const std::function<void(GameObj&)>& adjust = {});
};
