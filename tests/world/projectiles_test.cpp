/*
 * Launches weapon templates in a training room and judges them by what remains after a set number
 * of frames. A hit shows as a target's hp falling below 1000, and an ended shot or effect as a Ref
 * that has turned false or a room with no extra children. Shots placed by launch() skip the
 * fighter and its clip; only the first test goes through a real key press. Frames advance only
 * through the run helpers, so the order of placing, launching and running decides what can meet
 * what.
 */
#include <set>

#include "platform/assets.h"
#include "stages/map_manager.h"
#include "tests/support/training_fight.h"
#include "world/weapon.h"

namespace {

class Projectiles : public TrainingFight {
protected:
    /// As a fighter's clip would release it.
    static Ref<Weapon> launch(const std::string& name, Vec3 offset, int team = 1, float direction = 1) {
        Weapon& shot = *placeInRoom(name, offset).get<Weapon>();
        // Yaw follows the flight: direction 1 gives 90 degrees and -1 gives -90.
        shot.object().setEulerAngles({0, 90 * direction, 0});
        shot.teamID = team;
        shot.dirX = direction;
        // With both set to 10, lost health counts the hits: three hits take 30.
        shot.damage = shot.baseDamage = 10;
        return &shot;
    }
};

TEST_F(Projectiles, AClipLaunchesAShotWithItsFightersSideAndAnIdThatPeersShare) {
    playAs("sally");
    Player& near = placeTarget(5);
    Player& far = placeTarget(5.4f);
    ASSERT_TRUE(runUntil([&] { return hero->chargeRatioX >= 1; }, 130));
    press(kCombo);
    ASSERT_TRUE(runUntil([&] { return MapManager::objectMap.contains(hero->objectID + "_s1"); }, 30));
    runFrames(40);
    EXPECT_LT(near.hp, 1000);
    EXPECT_EQ(far.hp, 1000) << "its one hit is spent";
    EXPECT_FALSE(MapManager::objectMap.contains(hero->objectID + "_s1"));
    EXPECT_TRUE(Weapon::weaponList.empty());
}

TEST_F(Projectiles, EachHurtsATargetAtItsRangeAndThenIsGone) {
    struct Case {
        const char* name;
        float range, height = 1.3f;
    };
    const Case cases[] = {
        {"charsallyball", 10},          {"charstellaball", 10},    {"charbishopball", 10},
        {"charbuffyball", 4},           {"charbuffyball2", 4},     {"charcrushinatorsuperball", 10},
        {"charpaulineball", 6},         {"chareagleball", 6},      {"charspongebobball", 8},
        {"charspongebobsuperball", 10}, {"charjimothyball", 3.5f}, {"charmessengerball", 8},
        {"charhangerball", 7},          {"charenvoyball", 4},      {"charquillonball", 3},
        {"charrickyball", 3.5f},        {"charabigailball", 3},    {"charclementineball", 3},
        {"charjacobball", 5},           {"charoldbenball", 4},     {"charlordball", 1, 5},
        {"charbishopbomb", 2},          {"chardamienball", 2},     {"chartobyblast", 0.5f},
        {"charbuffysuper", 2},          {"charjuliusfx", 0.5f, 0}, {"charjuliussuperfx", 1, 0},
        {"shotfireball", 10},           {"shotbullet", 10},        {"shotwave", 8},
        {"shotblast", 1.5f, 0},         {"shotquake", 2, 0},       {"shotbeam", 5},
    };
    for (const Case& test : cases) {
        Player& target = placeTarget(test.range);
        // Counted with the target already placed, so an equal count later means that the shot and
        // whatever it left in the room are gone.
        const std::size_t before = MapManager::rootRoom->children().size();
        launch(test.name, {0, test.height, 0});
        runFrames(300);
        EXPECT_LT(target.hp, 1000) << test.name;
        EXPECT_EQ(MapManager::rootRoom->children().size(), before) << test.name;
        // The next case must not find this target in its line of fire.
        MapManager::removeObject(&target);
        runFrames();
    }
    EXPECT_EQ(hero->hp, hero->maxHP);
}

TEST_F(Projectiles, ThoseOfDifferentSidesCancelEachOther) {
    // Team 1 makes both shots allies, which must both survive; team 25 makes them foes, and both
    // must go.
    for (const int team : {1, 25}) {
        const Ref<Weapon> ours = launch("chareagleball", {1, 1.3f, 2});
        const Ref<Weapon> theirs = launch("chareagleball", {5, 1.3f, 2}, team, -1);
        runFrames(40);
        EXPECT_EQ(ours && theirs, team == 1);
        EXPECT_EQ(!ours && !theirs, team != 1);
        runFrames(60);
    }
}

TEST_F(Projectiles, TheBoomerangTurnsBackAndTheFlashSwellsOnAHit) {
    const Ref<Weapon> boomerang = launch("charjacobball", {0, 1.3f, 2});
    runFrames(40);
    // It was launched with dirX 1, so a negative speed means it is on its way back.
    EXPECT_NEAR(boomerang->vel.x, -0.55f, 1e-4);

    // Launched before any target is placed, so it has nothing to hit and must be gone within 31
    // frames.
    const Ref<Weapon> miss = launch("chartobyblast", {-3, 1.3f, 0});
    runFrames(31);
    EXPECT_FALSE(miss);
    Player& target = placeTarget(3);
    const Ref<Weapon> hit = launch("chartobyblast", {3, 1.3f, 0});
    runFrames(80);
    // Still there after 80 frames, where the miss was gone after 31; the next line reads through
    // it.
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->object().localScale().y, 3);
    EXPECT_LT(target.hp, 1000 - 4);
}

TEST_F(Projectiles, AFireHurtsThreeTimesAtMost) {
    Player& target = placeTarget(3);
    const Ref<Weapon> fire = launch("itemfirebombfx", {3, 0.1f, 0});
    fire->hurtImpact = {};
    fire->fallDamage = 0;
    fire->object().setRotation({});
    runUntil(
        [&] {
            // Holds the fire on the target's spot every frame until it goes out.
            if (fire) fire->vel = {};
            return !fire;
        },
        300);
    EXPECT_EQ(target.hp, 1000 - 30);
}

TEST_F(Projectiles, EveryLookEndsByItself) {
    const std::set<std::string> lasting{"fxswoosh", "fxcharge", "fxcursor"};
    std::vector<std::string> looks{"charbuffyheart",    "charspongebobballfx", "charhangersonicfx",
                                   "charbvulcruxflame", "charangelicaflame",   "charbearwolfrock"};
    for (const std::string& name : engine::assetNames(engine::AssetKind::Template))
        if (name.starts_with("fx") && !lasting.contains(name)) looks.push_back(name);

    std::vector<Ref<Object>> placed;
    for (const std::string& name : looks) placed.push_back(&placeInRoom(name, {4, 1, 0}));
    runFrames(305);
    // The name is read only when the check fails, and then the pointer is not null.
    for (const Object* look : placed) EXPECT_FALSE(look) << look->name;
}

}  // namespace
