/*
 * Hands the hero weapons, bombs, food, vehicles and helpers, and checks how long they last, whom
 * they hurt and what remains of them. An item is placed in the room and taken up with the attack
 * button, after which the same button uses it; its strength follows the level kept in the shared
 * GameSave. The tests follow items by counting objects of a given name and through references that
 * turn false once the object is gone. Taking something too soon after the last pick-up is refused,
 * so tests that take twice leave steps in between.
 */
#include <set>

#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "tests/support/training_fight.h"
#include "world/pickup_weapon.h"
#include "world/template_slots.h"

namespace {

class Items : public TrainingFight {
protected:
    // Writes straight into the shared save; the tests set the level before the item is taken or
    // placed.
    static void upgrade(WeaponId weapon, int level) { GameSave::instance().weaponLevel[weapon] = level; }

    // Costs the hero exactly one hurt. A blow struck while it is still invulnerable would be
    // refused and the callers' counts of hurts would be off, so that time is waited out first. A
    // failed ASSERT here leaves just this helper, and the calling test goes on.
    void takeHit() {
        ASSERT_TRUE(runUntil([&] { return hero->invFrame < Common::frameCount; }, 300));
        strike(*hero, 1, 0);
        ASSERT_TRUE(finishMove());
        runFrames(2);
    }
};

TEST_F(Items, ABladeReachesFurtherHitsByItsLevelAndLastsThreeHurts) {
    for (const auto& [item, weapon] : {std::pair{"itemsword", kSword}, {"itempole", kPole}}) {
        SCOPED_TRACE(item);
        playAs("jimothy");
        upgrade(weapon, 2);
        // Read before the pick-up, as the bonus of 6 at level 2 is measured against the bare
        // hands.
        const float bareDamage = hero->baseDamage;
        pickUp(item);
        EXPECT_EQ(count("weaponLoaded"), 1);
        EXPECT_EQ(count(item), 0);

        Player& target = placeTarget(3);
        press(kAttack);
        EXPECT_FLOAT_EQ(hero->baseDamage, bareDamage + 6);
        ASSERT_TRUE(finishMove());
        EXPECT_LT(target.hp, 1000);

        for (int hurts = 0; hurts < 3; ++hurts) {
            // Checked before each hurt: while the blade is held, attackState is something other
            // than the plain attack, so losing it after one or two hurts fails here.
            EXPECT_NE(hero->attackState, GameObj::S_ATTACK);
            takeHit();
        }
        EXPECT_EQ(hero->attackState, GameObj::S_ATTACK);
        EXPECT_EQ(count("weaponLoaded"), 0);
    }
}

TEST_F(Items, AFirearmHurtsAtADistanceUpToItsLastShot) {
    for (const auto& [item, shots] : {std::pair{"itemgun", 6}, {"itemrocket", 3}}) {
        SCOPED_TRACE(item);
        playAs("jimothy");
        pickUp(item);
        for (int shot = 0; shot < shots; ++shot) {
            // Also holds before the last shot, so the weapon goes with that shot and not before
            // it.
            EXPECT_EQ(count("weaponLoaded"), 1);
            // Each shot gets an unhurt target, so a shot that misses cannot hide behind the damage
            // of an earlier one.
            Player& target = placeTarget(5);
            perform(kAttack);
            runFrames(40);
            EXPECT_LT(target.hp, 1000) << "shot " << shot;
            MapManager::removeObject(&target);
        }
        EXPECT_EQ(count("weaponLoaded"), 0);
        EXPECT_EQ(hero->attackState, GameObj::S_ATTACK);
        // Covers the rocket as well, whose hit must not harm the one who fired it.
        EXPECT_EQ(hero->hp, hero->maxHP);
    }
}

TEST_F(Items, AThrownBombBurstsOnOthersAndSparesItsThrower) {
    for (const auto& [item, blast] : {std::pair{"itembomb", "itembombdie"}, {"itemfirebomb", "itemfirebombfx"}}) {
        SCOPED_TRACE(item);
        playAs("jimothy");
        pickUp(item);
        ASSERT_EQ(hero->state, GameObj::S_CARRY);
        Player& target = placeTarget(3.5f);
        Player& bystander = placeTarget(4.3f);
        // Moves the bystander out of the line of the throw in depth, so its loss of health comes
        // from the spread of the blast.
        bystander.moveTo(bystander.pos + Vec3{0, 0, 1.25f});
        perform(kAttack);
        ASSERT_TRUE(runUntil([name = blast] { return count(name) == 1; }, 120));
        // Long enough for the blast to end and its object to go, which the count of zero below
        // relies on.
        runFrames(250);
        EXPECT_LT(target.hp, 1000);
        EXPECT_LT(bystander.hp, 1000);
        EXPECT_EQ(hero->hp, hero->maxHP);
        EXPECT_EQ(count(item) + count(blast), 0);
    }
    // This list is static and outlives a single bomb, so a burst bomb has to take itself out of
    // it.
    EXPECT_TRUE(PickupWeapon::bombList.empty());
}

TEST_F(Items, ACarrierWhoIsHitDropsItsBomb) {
    pickUp("itembomb");
    takeHit();
    EXPECT_EQ(count("itembomb"), 0);
    // The hit itself costs 1; a greater loss shows that the dropped bomb burst and hurt the one
    // who had carried it.
    EXPECT_LT(hero->hp, hero->maxHP - 1) << "a dropped bomb is on nobody's side";
}

TEST_F(Items, APropComesToRestTwiceAndBreaksOnItsThirdFlight) {
    pickUp("pickupbin");
    // While it is carried the bin is known by grabbedID; the reference found through it turns
    // false when the bin breaks.
    const Ref<GameObj> bin = MapManager::objectMap.find(hero->grabbedID);
    const std::string id = bin->objectID;
    for (int flight = 0; flight < 2; ++flight) {
        perform(kAttack);
        // Ends both when the bin has come to rest and when it has broken, so the wait is not spent
        // in vain; the next line tells the two apart.
        ASSERT_TRUE(runUntil([&] { return !bin || bin->state == GameObj::ST_PICKUPWEAPON; }, 400));
        ASSERT_TRUE(bin);
        EXPECT_GT(std::abs(bin->object().position().x - hero->pos.x), 3);
        // A bin at rest must be on offer again as something to pick up, or it could not be thrown
        // a second time.
        EXPECT_EQ(PickupWeapon::getClosestBomb(hero->pos), bin.get());

        // Thrown back the way it came, to stay in the room.
        hero->moveTo({bin->object().position().x, hero->pos.y, bin->object().position().z});
        // Lets the time pass in which a new pick-up would be refused.
        runFrames(60);
        press(kAttack);
        ASSERT_TRUE(runUntil([&] { return hero->state == GameObj::S_CARRY; }, 20));
        // Turns the hero left before the second throw and right before the third, so the flights
        // alternate.
        press(flight == 0 ? Key::A : Key::D, 3);
    }
    perform(kAttack);
    EXPECT_TRUE(runUntil([&] { return !bin; }, 400));
    // Its id is recorded among the dead, as that of a killed fighter is.
    EXPECT_TRUE(MapManager::deadMap.contains(id));
}

TEST_F(Items, FoodHealsByItsLevelUpToFullHealth) {
    upgrade(kFood, 1);
    hero->maxHP = 100;
    hero->hp = 50;
    pickUp("itemfoodburger");
    // At level 1 a burger heals 30: 50 becomes 80, and the second one would make 110 but stops at
    // the maximum of 100.
    EXPECT_FLOAT_EQ(hero->hp, 80);
    runFrames(60);
    pickUp("itemfoodburger");
    EXPECT_FLOAT_EQ(hero->hp, 100);
}

TEST_F(Items, WhenThePickUpInReachIsGoneAnotherThatStillTouchesComesWithinReach) {
    // Takes the thing in reach and proves it gone after 16 steps, then presses again at once to
    // show that a second stoop is refused.
    const auto take = [this](GameObj& pickup) {
        const Ref<GameObj> taken = &pickup;
        press(kAttack);
        EXPECT_EQ(hero->state, GameObj::S_PICKUP);
        runFrames(16);
        EXPECT_FALSE(taken);
        // Too soon after the last: refused, and what still lies there stays within reach.
        press(kAttack);
        EXPECT_NE(hero->state, GameObj::S_PICKUP);
    };
    // The four ways differ in what is left of the first thing: used up, held as a weapon, still in
    // the room but 5 away, or removed with no action by the hero. The second must come into reach
    // after each of them.
    const struct {
        const char* way;
        const char *first, *second;
        std::function<void(GameObj&)> end;
    } cases[] = {
        {"eaten", "itemfoodburger", "itemfoodburger", take},
        {"wielded", "itemsword", "itempole", take},
        {"carried off out of reach", "itemfoodburger", "itemfoodburger",
         [](GameObj& pickup) {
             pickup.moveTo(pickup.object().position() + Vec3{5, 0, 0});
         }},
        {"taken off the stage", "itemfoodburger", "itemfoodburger",
         [](GameObj& pickup) { MapManager::removeObject(&pickup); }},
    };
    // Each case stops at its own first fault and the others still run.
    const auto check = [this](const char* first, const char* second, const std::function<void(GameObj&)>& end) {
        playAs("jimothy");
        hero->hp = 10;
        // Both lie close enough to touch the hero at the same time, which is the condition for the
        // second to take over without the hero moving.
        const Ref<GameObj> pickups[] = {placeInRoom(first, {0.6f, 0.1f, 0}).get<GameObj>(),
                                        placeInRoom(second, {0.7f, 0.1f, 0.4f}).get<GameObj>()};
        runFrames(10);
        ASSERT_TRUE(hero->objPickup);
        // Which of the two is offered first is not taken for granted; whichever it is gets ended,
        // and the remaining one is the one expected next.
        const Ref<GameObj> inReach = hero->objPickup, other = pickups[0] == inReach ? pickups[1] : pickups[0];
        end(*inReach);
        // After a pick-up this waits until the next is allowed; where nothing was taken it may end
        // at once, so its result is not checked.
        runUntil([&] { return Common::frameCount > hero->blockPickupFrame; }, 60);
        runFrames(2);

        ASSERT_TRUE(other);
        EXPECT_EQ(hero->objPickup.get(), other.get());
        ASSERT_TRUE(hero->objPickupCursor);
        // The cursor must have moved over to the remaining thing; just x and z are compared, as
        // its height may differ.
        const Vec3 cursor = hero->objPickupCursor->position(), below = other->object().position();
        EXPECT_NEAR(cursor.x, below.x, 0.01f);
        EXPECT_NEAR(cursor.z, below.z, 0.01f);
        press(kAttack);
        EXPECT_EQ(hero->state, GameObj::S_PICKUP);
        // The claim is made as the stoop begins, while the thing itself still lies there until the
        // stoop is done.
        EXPECT_EQ(hero->grabbedID, other->objectID);
        runFrames(16);
        EXPECT_FALSE(other);
    };
    for (const auto& [way, first, second, end] : cases) {
        SCOPED_TRACE(way);
        check(first, second, end);
    }
}

// A claim on a thing is given back only when it flies, and the computer fighters pass over a claimed bomb, so a stoop
// once begun ends with the thing taken.
TEST_F(Items, NoBlowCutsAStoopShort) {
    hero->hp = 10;
    const Ref<GameObj> burger = placeInRoom("itemfoodburger", {0.6f, 0.1f, 0}).get<GameObj>();
    runFrames(10);
    press(kAttack);
    ASSERT_EQ(hero->state, GameObj::S_PICKUP);
    while (hero->state == GameObj::S_PICKUP) strike(*hero, 5);
    EXPECT_FALSE(burger);
    // Two blows of 5 would use up the 10 health, so ending above 10 shows that the burger healed
    // more than the blows took.
    EXPECT_GT(hero->hp, 10);
}

TEST_F(Items, TheShieldKeepsOffEveryHitWhileItLasts) {
    upgrade(kShield, 1);
    pickUp("itemshield");
    // At level 1 the shield still holds after 790 steps and is gone some 45 later, which brackets
    // its duration from both sides.
    runFrames(790);
    strike(*hero, 10);
    EXPECT_EQ(hero->hp, hero->maxHP);
    runFrames(45);
    EXPECT_EQ(count("itemshieldfx"), 0);
    strike(*hero, 10);
    EXPECT_LT(hero->hp, hero->maxHP);
}

TEST_F(Items, AVehicleRamsAndThrowsItsRiderAfterThreeHurts) {
    for (const auto& [item, riding] : {std::pair{"itembike", GameObj::ST_BIKE}, {"tank", GameObj::ST_TANK}}) {
        SCOPED_TRACE(item);
        playAs("jimothy");
        pickUp(item);
        ASSERT_EQ(hero->state, riding);
        // A long wait on the vehicle would let the fall speed pile up if gravity were added while
        // it stands; vel.y must stay near zero.
        runFrames(600);
        EXPECT_GT(hero->vel.y, -0.2f);

        Player& target = placeTarget(3);
        // No attack button is pressed: driving into the target does the damage and knocks it down.
        press(Key::D, 40);
        EXPECT_LT(target.hp, 1000);
        EXPECT_EQ(target.state, GameObj::S_FALL);
        for (int hurts = 0; hurts < 3; ++hurts) {
            EXPECT_EQ(hero->state, riding);
            takeHit();
        }
        // The third hurt throws the rider off, and the vehicle goes with it instead of being left
        // as a held weapon.
        EXPECT_EQ(hero->state, GameObj::S_STAND);
        EXPECT_EQ(count("weaponLoaded"), 0);
    }
}

TEST_F(Items, TheTankFiresOnceInFortySteps) {
    pickUp("tank");
    Player& target = placeTarget(6);
    // Five presses fall within the forty steps of one reload, so they make one shot, and the
    // target later loses the base damage once.
    for (int presses = 0; presses < 5; ++presses) press(kAttack);
    EXPECT_EQ(count("itemtankshot"), 1);
    runFrames(30);
    EXPECT_FLOAT_EQ(target.hp, 1000 - hero->baseDamage);
}

TEST_F(Items, TheTurretShootsAtTheNearestEnemyByItsLevel) {
    upgrade(kTurret, 5);
    Player& target = placeTarget(-4);
    placeInRoom("itemturret", {2, 0, 0});
    // Stops at the first hit, so the 18 below is the damage of one shot at level 5.
    ASSERT_TRUE(runUntil([&] { return target.hp < 1000; }, 60));
    EXPECT_EQ(target.hp, 1000 - 18);
    EXPECT_EQ(hero->hp, hero->maxHP);
}

TEST_F(Items, TheDogBitesEnemiesAndCannotBeHurt) {
    Player& target = placeTarget(4);
    Player& dog = *placeInRoom("dog", {-1, 0, 0}).get<Player>();
    // The dog has to find its way to the target unaided, hence the long limit of 900 steps.
    EXPECT_TRUE(runUntil([&] { return target.hp < 1000; }, 900));
    // The bite is credited to the dog and not to the hero.
    EXPECT_EQ(target.objAttacker.get(), &dog);
    strike(dog, 10);
    EXPECT_EQ(dog.hp, dog.maxHP);
    EXPECT_EQ(hero->hp, hero->maxHP);
}

TEST_F(Items, OnlyThePlayersBreakACrateWhichDropsOneItem) {
    const Ref<GameObj> crate = placeInRoom("crate", {1.5f, 0.2f, 0}).get<GameObj>();
    runFrames(20);
    // What the crate holds is settled before it breaks, and the name is read now because the crate
    // will be gone.
    const std::string drop = weaponTemplate(crate->weaponID)->name;
    // The same kind of blow from an enemy leaves the crate whole; the hero's own attack below
    // breaks it.
    strike(*crate, 10, 10, [](GameObj& blow) { blow.isEnemy = true; });
    EXPECT_EQ(crate->state, GameObj::ST_CRATE);

    press(kAttack);
    ASSERT_TRUE(runUntil([&] { return crate->state == GameObj::ST_CRATEDIE; }, 10));
    // A second blow on a crate that is already breaking must not make it drop twice, which the
    // count of one at the end confirms.
    strike(*crate, 10);
    runFrames(5);
    EXPECT_FALSE(crate);
    EXPECT_EQ(count(drop), 1);
}

TEST_F(Items, WhatCratesHoldGrowsWithTheGangsLevel) {
    // Draws from 150 crates and returns the distinct contents. The contents are random, so the
    // number has to be large enough for rare kinds to turn up too. Just the crates made in this
    // call are read, so those of an earlier level do not mix in.
    const auto dropsAt = [](int level) {
        GameSave::instance().myLevel = level;
        std::vector<GameObj*> crates;
        for (int i = 0; i < 150; ++i) crates.push_back(placeInRoom("crate", {5, 0, 0}).get<GameObj>());
        runFrames();
        std::set<int> drops;
        for (const GameObj* crate : crates) drops.insert(crate->weaponID);
        return drops;
    };
    EXPECT_EQ(dropsAt(1), (std::set<int>{kSword, kFood}));
    EXPECT_EQ(dropsAt(5), (std::set<int>{kSword, kPole, kBomb, kFood, kBike}));
    EXPECT_EQ(dropsAt(17).size(), kWeaponCount);
}

}  // namespace
