#include "director/game_ui.h"
#include "platform/animation.h"
#include "saves/game_save.h"
#include "tests/support/training_fight.h"
#include "world/mount.h"
#include "world/spawning.h"

namespace {

class SetUpOfFighters : public TrainingFight {
protected:
    static Player& start(const std::string& name, const std::function<void(Player&)>& arrange) {
        Player& fighter = *placeInRoom(name, {12, 0, 0}).get<Player>();
        arrange(fighter);
        runFrames();
        return fighter;
    }
};

// Pauline has two stars and 55 health of her own.
TEST_F(SetUpOfFighters, HealthAndDamageFollowTheRoleAndTheStage) {
    GameUI::aiHPRatio = 1.5f;
    GameUI::bossHPRatio = 2;
    GameUI::midBossHPRatio = 0.7f;
    GameUI::aiDamageRatio = 1.2f;
    GameSave::instance().charLevel[0] = 5;
    struct Case {
        const char* what;
        std::function<void(Player&)> arrange;
        float health, damage;
        int state;
    };
    const Case cases[] = {
        {"placed enemy", [](Player&) {}, 82.5f, 12, GameObj::AIWALK},
        {"frail boss", [](Player& f) { f.isBoss = true; }, 120, 12, GameObj::AI_NAMELESS},
        {"mid-boss", [](Player& f) { f.isMidBoss = true; }, 70, 12, GameObj::AIWALK},
        {"player", [](Player& f) { f.teamID = 1; }, 135, 14, GameObj::S_WALKTO},
        {"player without a slot in the record", [](Player& f) { f.teamID = 1, f.charID = 60; }, 130, 13,
         GameObj::S_WALKTO},
        {"partner", [](Player& f) { f.teamID = f.isAI = 1; }, 108, 14, GameObj::AIWALK},
        {"duellist", [](Player& f) { GameUI::is1V1 = f.isSpawn = true; }, 200, 12, GameObj::AI_NAMELESS},
    };
    for (const Case& test : cases) {
        Player& fighter = start("charpauline", test.arrange);
        EXPECT_EQ(fighter.state, test.state) << test.what;
        fighter.setState(GameObj::S_JUMP);
        EXPECT_FLOAT_EQ(fighter.hp, test.health) << test.what;
        EXPECT_FLOAT_EQ(fighter.damage, test.damage) << test.what;
        EXPECT_EQ(fighter.name(), "charpauline");
    }
}

// The game plays some moves under other names, eased for a player who sees them only as they are drawn; a player's
// fighter keeps its own, and one who borrows a move takes the copy with it. A few copies are one stage's alone.
TEST_F(SetUpOfFighters, AFoePlaysItsOwnCopyOfAPlayersMoves) {
    const auto asPlayer = [](Player& f) { f.teamID = 1; };
    const auto asFoe = [](Player&) {};
    const auto onStage = [](int stage, bool isFoe = true) {
        // As the stage itself would be fought, where the training room stands in for it.
        return [=](Player& f) {
            GameUI::stageID = stage;
            GameUI::isTraining = false;
            if (!isFoe) f.teamID = 1;
        };
    };
    struct Case {
        const char* fighter;
        std::function<void(Player&)> arrange;
        std::string Player::*clip;
        const char* plays;
    };
    const Case cases[] = {
        {"charhanger", asFoe, &Player::attackAnim, "charhangerfoeattack"},
        {"charhanger", asFoe, &Player::comboAnim, "charhangerfoecombo"},
        {"charhanger", asFoe, &Player::chargeAnim, "charhangerfoecharge"},
        {"charhanger", asFoe, &Player::gestureAnim, "charhangergesture"},
        {"charhanger", asPlayer, &Player::attackAnim, "charhangerattack"},
        {"charhanger", asPlayer, &Player::comboAnim, "charhangercombo"},
        {"charhanger", asPlayer, &Player::chargeAnim, "charhangercharge"},
        {"charpauline", asFoe, &Player::chargeAnim, "charangelicacharge"},
        {"charpauline", asPlayer, &Player::chargeAnim, "charpaulinecharge"},
        {"charlord", asFoe, &Player::chargeAnim, "charlordfoecharge"},
        {"charlord", asFoe, &Player::superAnim, "charlordfoesuper"},
        {"charlord", asPlayer, &Player::chargeAnim, "charlordcharge"},
        {"charlord", asPlayer, &Player::superAnim, "charlordsuper"},
        {"charbearwolf", asFoe, &Player::chargeAnim, "charbearwolffoecharge"},
        {"charbearwolf", asPlayer, &Player::chargeAnim, "charbearwolfcharge"},
        {"charbuffy", asFoe, &Player::chargeAnim, "charbuffyfoecharge"},
        {"charbuffy", asPlayer, &Player::chargeAnim, "charbuffycharge"},
        {"charnameless", asFoe, &Player::chargeAnim, "charnamelessfoecharge"},
        {"charnameless", asFoe, &Player::superAnim, "charnamelessfoesuper"},
        {"charnameless", asPlayer, &Player::chargeAnim, "charnamelesscharge"},
        {"charnameless", asPlayer, &Player::superAnim, "charnamelesssuper"},
        {"chareagle", asFoe, &Player::comboAnim, "chareaglefoecombo"},
        {"chareagle", asFoe, &Player::gestureAnim, "chareaglefoegesture"},
        {"chareagle", asPlayer, &Player::comboAnim, "chareaglecombo"},
        {"chareagle", asPlayer, &Player::gestureAnim, "chareaglegesture"},
        {"charhanger", onStage(16), &Player::attackAnim, "charhangerfoe16attack"},
        {"charhanger", onStage(16), &Player::comboAnim, "charhangerfoe16combo"},
        {"charhanger", onStage(16), &Player::gestureAnim, "charhangergesture"},
        {"charhanger", onStage(27), &Player::attackAnim, "charhangerfoeattack"},
        {"charhanger", onStage(16, false), &Player::attackAnim, "charhangerattack"},
        {"charpauline", onStage(15), &Player::chargeAnim, "charpaulinefoe15charge"},
        {"charpauline", onStage(41), &Player::chargeAnim, "charangelicacharge"},
        {"charpauline", onStage(15, false), &Player::chargeAnim, "charpaulinecharge"},
        {"charquillon", onStage(11), &Player::attackAnim, "charquillonfoe11attack"},
        {"charquillon", onStage(14), &Player::attackAnim, "charquillonattack"},
        {"charberfa", onStage(21), &Player::comboAnim, "charberfafoe21combo"},
        {"charsmith", onStage(24), &Player::comboAnim, "charsmithfoe24combo"},
        {"charbrock", onStage(24), &Player::chargeAnim, "charbrockfoe24charge"},
        // A stage's copy of a player's own move, played by the doubles that the foe calls up too.
        {"charmessenger", onStage(39), &Player::attackAnim, "charmessengerfoe39attack"},
        {"charmessengerclone", onStage(39), &Player::attackAnim, "charmessengerfoe39attack"},
        {"charmessenger", onStage(38), &Player::attackAnim, "charmessengerfoe38attack"},
        {"charberfa", onStage(38), &Player::chargeAnim, "charberfafoe38charge"},
        // A stage's copy of a foe's own copy, and one stage's eased copies played on another.
        {"charbrock", onStage(31), &Player::chargeAnim, "charbrockfoe31charge"},
        {"charbrock", onStage(31), &Player::comboAnim, "charbrockfoe31combo"},
        {"charbrock", onStage(33), &Player::chargeAnim, "charbrockfoecharge"},
        {"charhanger", onStage(32), &Player::chargeAnim, "charhangerfoe16charge"},
    };
    const bool inTraining = GameUI::isTraining;
    for (const Case& test : cases) {
        GameUI::stageID = 0;
        GameUI::isTraining = inTraining;
        const Player& fighter = start(test.fighter, test.arrange);
        const std::string what = std::string(test.fighter) + " as " + (fighter.isAI ? "a foe" : "a player");
        EXPECT_EQ(fighter.*test.clip, test.plays) << what;
        EXPECT_TRUE(fighter.animation()->has(fighter.*test.clip)) << what;
    }
    GameUI::stageID = 0;
    GameUI::isTraining = inTraining;
    // Jacob has a copy of the borrowed grab of his own; the others take the lender's. The bear-wolf's grab is his
    // butt cracker and Buffy's her kiss of death, and each reaches with its copy. On the old bridge Hanger's grab is
    // his stage's copy; Raven, who borrows it elsewhere, keeps the lender's. In the marathon rumble Hanger's grab is
    // that stage's copy too, and Jacob keeps his own.
    struct Grab {
        const char* borrower;
        std::function<void(Player&)> arrange;
        const char* grab;
    };
    const Grab grabs[] = {
        {"charhanger", asFoe, "charhangerfoecharge"},      {"charjacob", asFoe, "charjacobfoegrab"},
        {"charraven", asFoe, "charhangerfoecharge"},       {"charbearwolf", asFoe, "charbearwolffoecharge"},
        {"charbuffy", asFoe, "charbuffyfoecharge"},        {"charhanger", onStage(16), "charhangerfoe16charge"},
        {"charraven", onStage(16), "charhangerfoecharge"}, {"charhanger", onStage(38), "charhangerfoe38charge"},
        {"charjacob", onStage(38), "charjacobfoegrab"}};
    for (const Grab& test : grabs) {
        GameUI::stageID = 0;
        GameUI::isTraining = inTraining;
        const Player& foe = start(test.borrower, test.arrange);
        const std::string what = std::string(test.borrower) + " on stage " + std::to_string(GameUI::stageID);
        EXPECT_EQ(foe.item->aiGrabAnim, test.grab) << what;
        EXPECT_TRUE(foe.animation()->has(foe.item->aiGrabAnim)) << what;
    }
}

// A lone online player's rumble tunes ordinary enemies to no health at all. At 0 a fighter would count as fallen for
// the zone and its team, yet no blow could reach it, and it would fight on.
TEST_F(SetUpOfFighters, AnEnemyTunedToNoHealthStillStandsAndFallsToABlow) {
    GameUI::aiHPRatio = 0;
    const Ref<Player> enemy = placeInRoom("charpauline", {1.4f, 0, 0}).get<Player>();
    runFrames();
    ASSERT_GT(enemy->hp, 0);
    press(kAttack);
    EXPECT_TRUE(runUntil([&] { return !enemy || enemy->state == enemy->dieState; }, 60)) << enemy->state;
}

TEST_F(SetUpOfFighters, ARiderWhoIsHitLosesItsBikeWhichTopplesAndGoes) {
    const Ref<Object> bike = &placeInRoom("bike", {4, 0, 0});
    Player& rider = start("charsally", [&](Player& f) {
        f.isSpawn = true;
        f.object().setParent(bike, false);
        f.object().setLocalPosition({});
    });
    EXPECT_EQ(rider.state, GameObj::AI_BIKE);

    strike(rider, 1);
    EXPECT_FALSE(rider.objMount);
    EXPECT_FALSE(rider.object().isInside(*bike));
    EXPECT_EQ(bike->get<Mount>()->state, GameObj::AI_BIKEFALL);
    EXPECT_TRUE(runUntil([&] { return !bike; }, 220));
}

TEST(PositionId, RoundsToTenthsWithTiesToEvenAndNoNegativeZero) {
    EXPECT_EQ(positionId({12.34f, 5, -0.04f}), "12.3_0");
    EXPECT_EQ(positionId({0.25f, 0, 0.75f}), "0.2_0.8");
    EXPECT_EQ(positionId({-3, 0, -0.5f}), "-3_-0.5");
}

}  // namespace
