/*
 * Plays a fighter in the training room through virtual keys and stepped frames. SetUp enters the
 * room as jimothy, and playAs enters it anew and points hero at the new fighter, which the moves
 * and their checks then follow.
 */
#include "tests/support/training_fight.h"

#include "platform/physics.h"
#include "platform/virtual_input.h"

void TrainingFight::SetUp() {
    launchGame();
    playAs("jimothy");
}

void TrainingFight::playAs(const std::string& fighter) {
    hero = &enterTrainingRoom(fighter);
}

void TrainingFight::press(Key key, int steps) {
    engine::virtual_input::setKey(key, true);
    runFrames(steps);
    engine::virtual_input::setKey(key, false);
    // One frame with the key up lets the game see the release before another press.
    runFrames();
}

bool TrainingFight::finishMove() {
    return runUntil([this] { return hero->state == hero->defaultState; }, 300);
}

void TrainingFight::perform(Key key) {
    press(key);
    EXPECT_TRUE(finishMove()) << "stuck in state " << hero->state;
}

void TrainingFight::pickUp(const std::string& item) {
    placeInRoom(item, {0.6f, 0.1f, 0});
    runFrames(10);
    press(kAttack);
    EXPECT_EQ(hero->state, GameObj::S_PICKUP) << item;
    runFrames(16);
}

int TrainingFight::count(const std::string& name) {
    // Copies made at run time carry the "(Clone)" ending, so both names are counted.
    return std::ssize(engine::findObjects(name, false)) + std::ssize(engine::findObjects(name + "(Clone)", false));
}

void TrainingFight::strike(GameObj& victim, float damage, int fallDamage, const std::function<void(GameObj&)>& adjust) {
    constexpr int kProjectileLayer = 13;
    constexpr int kStrangersTeam = 29;
    Object& fist = engine::createObject("blow");
    fist.layer = kProjectileLayer;
    fist.setPosition(victim.pos + Vec3{0.3f, 0.7f, 0});
    fist.add<BoxCollider>().isTrigger = true;
    GameObj& blow = fist.add<GameObj>();
    blow.reboundAnim.reset();
    blow.teamID = kStrangersTeam;
    blow.damage = blow.baseDamage = damage;
    blow.fallDamage = fallDamage;
    blow.hurtImpact = {0.09f, 0.09f, 0};
    // Runs last, so a test can override the values above before the blow's first frame.
    if (adjust) adjust(blow);
    runFrames();
    engine::destroy(&fist);
    runFrames();
}
