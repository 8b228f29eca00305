/*
 * Plays short fights step by step and checks what a blow does to health, state, position and the
 * counters of the stage. Some blows come from pressed buttons and run through the hero's real
 * moves; others come from strike, which delivers a blow directly and lets a callback change it
 * first. After either, the tests run steps until a state is reached and then read the fighters
 * along with shared statics such as Common::frameCount, GameUI and MapManager. A fighter or prop
 * may be gone after a blow, so what is needed later is copied beforehand.
 */
#include "director/game_ui.h"
#include "platform/physics.h"
#include "platform/virtual_input.h"
#include "stages/map_manager.h"
#include "tests/support/training_fight.h"

namespace {

class Hits : public TrainingFight {};

TEST_F(Hits, APunchCostsHealthOnceWithASparkHitStopAndKnockBack) {
    Player& target = placeTarget(1.4f);
    const float standsAt = target.pos.x;
    press(kAttack);
    // Stops on the very step the health drops, so the checks below see the moment of impact,
    // before the hit stop has run down.
    ASSERT_TRUE(runUntil([&] { return target.hp < 1000; }, 8));
    EXPECT_EQ(target.state, GameObj::S_HURT);
    EXPECT_EQ(hero->shakeFrame, 5);
    // New objects are added at the end of the room's children, so the spark just made is the last
    // one.
    const auto& stage = MapManager::rootRoom->children();
    EXPECT_TRUE(stage.back()->name.starts_with("fx")) << stage.back()->name;

    runFrames(60);
    // By now the punch is long over; a second hit from the same punch would have doubled the loss
    // of 0.4 times the base damage.
    EXPECT_FLOAT_EQ(target.hp, 1000 - 0.4f * hero->baseDamage);
    EXPECT_FLOAT_EQ(GameUI::stageDamage, 0.4f * hero->baseDamage);
    EXPECT_GT(target.pos.x, standsAt + 0.2f);
    EXPECT_EQ(target.state, target.defaultState);
    EXPECT_EQ(hero->state, GameObj::S_STAND);
}

TEST_F(Hits, TappingGoesOnUntilTheTargetFallsAndGetsUpWithItsPoise) {
    Player& target = placeTarget(1.4f);
    // Gives up after 30 taps, so a target that never falls fails the assertion below and does not
    // hang the test.
    for (int taps = 0; taps < 30 && target.state != GameObj::S_FALL; ++taps) press(kAttack, 3);
    ASSERT_EQ(target.state, GameObj::S_FALL);

    // Falling and lying share one state; a set endFrame tells that the target is down and its time
    // to get up is fixed.
    ASSERT_TRUE(runUntil([&] { return target.stateFrame > 1 && target.endFrame > 0; }, 120));
    const float health = target.hp;
    strike(target, 10);
    EXPECT_EQ(target.hp, health) << "one who lies on the ground cannot be hit";
    ASSERT_TRUE(runUntil([&] { return target.state == target.defaultState; }, 31));
    // The wait ends on the step of getting up, which is why wakeFrame can be compared for
    // equality.
    EXPECT_EQ(target.wakeFrame, Common::frameCount);
    EXPECT_EQ(target.fallPoint, 100);
}

TEST_F(Hits, AVictimWithItsBackToAWallPushesItsAttackerAway) {
    Player& target = placeTarget(1.4f);
    Object& wall = engine::createObject("wall");
    // The wall is 1 wide, so its near face is 0.83 - 0.5 = 0.33 from the target's centre and
    // leaves hardly any room for a knock back.
    wall.setPosition(target.pos + Vec3{0.83f, 1, 0});
    wall.add<BoxCollider>().size = {1, 4, 4};
    press(kAttack);
    ASSERT_TRUE(runUntil([&] { return target.hp < 1000; }, 8));
    // Taken after the hit, so that movement made by the punch itself before then does not count.
    const float struckFrom = hero->pos.x;
    runFrames(40);
    EXPECT_LT(hero->pos.x, struckFrom);

    // The second half puts a prop in the attacker's place: it is left 70 steps to come to rest,
    // then the hurt state and a push towards the wall are set by hand, and the prop must not move
    // at all.
    Object& prop = placeInRoom("pickupbin", {-3, 0, 0});
    runFrames(70);
    const float liesAt = prop.position().x;
    target.objAttacker = prop.get<GameObj>();
    target.setState(GameObj::S_HURT);
    target.vel.x = 0.1f;
    runFrames(40);
    EXPECT_EQ(prop.position().x, liesAt) << "a prop is not pushed";
}

TEST_F(Hits, AreRefusedOrCountedAsTheSidesAndPeersSay) {
    struct Case {
        const char* what;
        std::function<void(GameObj& blow, GameObj& victim)> arrange;
        float lost;
    };
    // The two invFrame cases bracket the limit: invFrame names the last step that is still
    // protected, so one step ahead refuses the blow and the current step no longer does.
    const Case cases[] = {
        {"plain", [](GameObj&, GameObj&) {}, 10},
        {"thin skin", [](GameObj&, GameObj& victim) { victim.hurtRatio = 2; }, 20},
        {"same team", [](GameObj& blow, GameObj& victim) { blow.teamID = victim.teamID; }, 0},
        {"neutral", [](GameObj& blow, GameObj&) { blow.teamID = -1; }, 0},
        {"last invulnerable step", [](GameObj&, GameObj& victim) { victim.invFrame = Common::frameCount + 1; }, 0},
        {"just after it", [](GameObj&, GameObj& victim) { victim.invFrame = Common::frameCount; }, 10},
        {"immune to enemies", [](GameObj& blow, GameObj& victim) { blow.isEnemy = victim.isEnemyImmune = true; }, 0},
        {"another peer's victim", [](GameObj&, GameObj& victim) { victim.isOtherPlayer = true; }, 0},
        {"another peer's blow", [](GameObj& blow, GameObj&) { blow.isOtherPlayer = true; }, 0},
    };
    for (const Case& test : cases) {
        // A new target for each case, because arrange changes its fields; it is removed and a step
        // is run before the next one is placed.
        Player& target = placeTarget(4);
        strike(target, 10, 10, [&](GameObj& blow) { test.arrange(blow, target); });
        EXPECT_EQ(1000 - target.hp, test.lost) << test.what;
        MapManager::removeObject(&target);
        runFrames();
    }
}

TEST_F(Hits, OneActivationHitsOnceUntilFourOthersHavePushedItOut) {
    Player& target = placeTarget(4);
    // The first 3 hits and its repeat does not; 4, 5 and 6 hit, but 3 is still remembered and is
    // refused again. Then 7 hits as the fourth other and pushes 3 out, so the last 3 hits: six
    // hits of 1. A refused activation does not renew its place, or the last 3 would be refused
    // too.
    for (const int activation : {3, 3, 4, 5, 6, 3, 7, 3})
        strike(target, 1, 0, [&](GameObj& blow) { blow.areaAttackID = activation; });
    EXPECT_EQ(target.hp, 1000 - 6);
}

TEST_F(Hits, ACrouchBlocksMostOfABlowButNotAFatalOne) {
    // Crouching with this key needs the side view; the key stays down through the whole test, so
    // the hero is back in the crouch after the block.
    hero->isPlatformer = true;
    hero->weaponHP = 3;
    engine::virtual_input::setKey(Key::S, true);
    runFrames(5);
    strike(*hero, 10);
    EXPECT_EQ(hero->state, GameObj::S_BLOCK);
    // A blocked blow of 10 costs 3, and a block does not wear down weaponHP.
    EXPECT_FLOAT_EQ(hero->hp, hero->maxHP - 3);
    EXPECT_EQ(hero->weaponHP, 3);
    ASSERT_TRUE(runUntil([&] { return hero->state == GameObj::S_CRAWL; }, 40));

    // With 2 health left both the full 10 and the blocked 3 would kill, so the guard is of no use;
    // the hero's reference then turns false because its object is gone.
    hero->hp = 2;
    strike(*hero, 10);
    EXPECT_FALSE(hero);
    EXPECT_EQ(GameUI::myDeath, 1);
}

TEST_F(Hits, TheSixthGuardInARowMakesInvulnerable) {
    Player& target = placeTarget(3);
    target.isBlockReady = true;
    // Makes the guard certain, so the count below does not depend on chance.
    target.aiBlockPercent = 100;
    for (int blows = 0; blows < 8; ++blows) {
        strike(target, 10);
        runFrames(12);
    }
    // Of eight blows six are blocked at 3 each, and the last two cost nothing because the sixth
    // guard made the target invulnerable.
    EXPECT_FLOAT_EQ(target.hp, 1000 - 6 * 3);
}

TEST_F(Hits, ABossLosesHealthButFlinchesOnlyByItsStunRoll) {
    Player& boss = placeTarget(4);
    boss.isBoss = true;
    // Percentages of -1 and 100 take the chance out of the roll: the first lets no roll stun, the
    // second lets every roll do so.
    GameUI::bossStunPercent = -1;
    strike(boss, 10);
    EXPECT_EQ(boss.hp, 990);
    EXPECT_EQ(boss.state, boss.defaultState);
    GameUI::bossStunPercent = 100;
    strike(boss, 10);
    EXPECT_EQ(boss.state, GameObj::S_HURT);
}

TEST_F(Hits, ADeadEnemyLeavesACorpseAndStaysDead) {
    Player& target = placeTarget(1.4f, 1);
    target.teamID = 25;
    // Copied now, since the target no longer exists once the attack has killed it.
    const std::string id = target.objectID;
    perform(kAttack);
    EXPECT_FALSE(MapManager::objectMap.contains(id));
    EXPECT_TRUE(MapManager::deadMap.contains(id));
    EXPECT_EQ(GameUI::killCount, 1);
    EXPECT_EQ(count("corpsecharjimothy"), 1);

    // A newcomer that is given the id of the dead is taken away within two steps, because deadMap
    // still holds that id.
    const Ref<Object> again = &placeInRoom("charjimothy", {3, 0, 0});
    again->get<Player>()->objectID = id;
    runFrames(2);
    EXPECT_FALSE(again);
}

TEST_F(Hits, TheChargeGrabsHoldsAndThrows) {
    engine::virtual_input::setKey(kAttack, true);
    // Holding the button for 40 steps builds up the charge; letting go of it is what starts the
    // grab.
    runFrames(40);
    EXPECT_TRUE(hero->objCharge);
    Player& target = placeTarget(1.4f);
    engine::virtual_input::setKey(kAttack, false);
    ASSERT_TRUE(runUntil([&] { return target.state == GameObj::S_GRABBED; }, 30));
    EXPECT_EQ(hero->state, GameObj::S_GRAB);

    // While one holds the other, neither can be hurt by an outside blow.
    runFrames(2);
    strike(target, 10);
    strike(*hero, 10);
    EXPECT_EQ(target.hp, 1000);
    EXPECT_EQ(hero->hp, hero->maxHP);

    ASSERT_TRUE(runUntil([&] { return target.state == GameObj::S_FLY; }, 120));
    EXPECT_LE(target.hp, 1000 - hero->baseDamage);
    EXPECT_TRUE(finishMove());
    EXPECT_TRUE(runUntil([&] { return target.state == target.defaultState; }, 200));
}

// A grab that the game plays as a foe's copy ends in the copy's own throw, eased for a player who sees it coming only
// as it is drawn; the same fighter's grab in a player's hands throws as it is balanced.
TEST_F(Hits, AFoesCopyOfAGrabThrowsForLessThanTheGrabItCopies) {
    struct Case {
        const char* fighter;
        const char* grab;
        const char* foesCopy;
    };
    const Case cases[] = {
        {"bearwolf", "charbearwolfcharge", "charbearwolffoecharge"},
        {"jacob", "charhangercharge", "charjacobfoegrab"},
        {"buffy", "charbuffycharge", "charbuffyfoecharge"},
    };
    // Plays one grab from charge to throw and returns the health it cost. The move is swapped
    // through chargeAnim on the same fighter, so a difference between two results comes from the
    // move and not from who plays it.
    const auto thrownFor = [&](const char* fighter, const char* grab) {
        playAs(fighter);
        hero->chargeAnim = grab;
        engine::virtual_input::setKey(kAttack, true);
        runFrames(40);
        Player& target = placeTarget(1.4f);
        engine::virtual_input::setKey(kAttack, false);
        EXPECT_TRUE(runUntil([&] { return target.state == GameObj::S_GRABBED; }, 60)) << grab;
        EXPECT_TRUE(runUntil([&] { return target.state == GameObj::S_FLY; }, 120)) << grab;
        EXPECT_TRUE(finishMove()) << grab;
        return target.maxHP - target.hp;
    };
    for (const Case& test : cases) {
        const float own = thrownFor(test.fighter, test.grab);
        const float foes = thrownFor(test.fighter, test.foesCopy);
        // Without this a copy that does no damage would pass as the weaker throw.
        EXPECT_GT(foes, 0) << test.foesCopy;
        EXPECT_LT(foes, 0.85f * own) << test.foesCopy;
    }
}

TEST_F(Hits, TheSpecialButtonGesturesUntilTheGaugeIsFullAndThenStopsTimeForASuper) {
    playAs("pauline");
    press(kSpecial);
    EXPECT_EQ(hero->state, GameObj::S_GESTURE);
    ASSERT_TRUE(finishMove());

    // The fighter's own chargeSpeedY serves as the longest wait in steps for the gauge to fill.
    ASSERT_TRUE(runUntil([&] { return hero->chargeRatioY >= 1; }, hero->item->chargeSpeedY));
    press(kSpecial, 2);
    EXPECT_EQ(hero->state, GameObj::S_SUPER);
    EXPECT_LT(hero->chargeRatioY, 0.01f);
    // During the super the steps go on running while Common::frameCount stands still, so waits
    // measured by that counter do not advance here.
    const int frozenAt = Common::frameCount;
    runFrames(55);
    EXPECT_EQ(Common::frameCount, frozenAt);

    ASSERT_TRUE(runUntil([] { return count("trail") > 0; }, 30));
    // A trail is a mere picture of the fighter: it has no Player and so cannot act as one.
    EXPECT_EQ(engine::findObject("trail")->get<Player>(), nullptr);
    EXPECT_TRUE(finishMove());
    EXPECT_TRUE(runUntil([] { return count("trail") == 0; }, 60));
}

TEST_F(Hits, TheComboButtonInAJumpPicksItsMoveByTheHeight) {
    // Right off the ground the button gives the ground combo, ten steps up the air combo, and at
    // four steps it does nothing and the jump goes on.
    const struct {
        int stepsUp, state;
    } cases[] = {{0, GameObj::S_COMBO}, {4, GameObj::S_JUMP}, {10, GameObj::S_AIRCOMBO}};
    for (const auto& [stepsUp, state] : cases) {
        hero->chargeRatioX = 1;
        press(kJump);
        runFrames(stepsUp);
        press(kCombo);
        EXPECT_EQ(hero->state, state) << stepsUp;
        // The gauge is spent exactly when a combo starts; a press that is ignored must leave it
        // full.
        EXPECT_EQ(hero->chargeRatioX == 1, state == GameObj::S_JUMP) << stepsUp;
        ASSERT_TRUE(finishMove());
    }
}

}  // namespace
