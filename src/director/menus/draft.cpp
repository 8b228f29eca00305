/*
 * Plays the draft as a timeline over the state's step counter. Fighters drawn from the pool
 * flicker past on a stand, at first quickly and then slowly, and the one drawn at kPickStep joins
 * the record. Then the garage door rises, the fighter walks out, and the state changes once the
 * white fade has settled. The two halves, spinRoulette and walkOut, meet only in the recruit on
 * the stand, and several stages start on one exact step, so the counter must not skip.
 */
#include <algorithm>

#include "core/common.h"
#include "core/text.h"
#include "director/curtains.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "platform/animation.h"
#include "saves/achievements.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "ui/mannequin.h"

namespace {

constexpr int kPickStep = 180;
constexpr int kDoorStep = 241, kDoorEndStep = 340;
constexpr int kWalkStep = 300, kGreetStep = 420, kLastStep = 480;

// The mannequin now on the stand, replaced at each turn of the roulette. It is empty when no
// fighter could be placed, so its users test it first.
Ref<Object> recruit;

void openGarage() {
    Common::PlayMusic("bgmintermission");
    flash();
    MapManager::removeRooms();
    closeScreen();
    GameUI::objBG = cloneNamed("rookwynedraft");
    aimMenuCamera({0, 13, -18});
}

/// Fast at first, then slowing to a stop.
bool isRouletteStep(int step) {
    // Turns at 3, 6 and so on to 117, then at 120, 140, 160 and 180. kPickStep has to stay a
    // multiple of 20, or the turn that enlists the fighter would never come.
    return step < 120 ? step % 3 == 0 : step <= kPickStep && step % 20 == 0;
}

int charIDAt(int poolIndex) {
    return GameUI::getCharID("char" + GameUI::rareList[poolIndex]);
}

/// The pool runs from the plainest fighter to the rarest, and a higher level reaches further into it.
int drawCharacter(GameSave& record) {
    const int poolSize = std::ssize(GameUI::rareList);
    // At level 1 the reach is 2 * 1 + 25 = 27, unless MAX_CHAR_ID is lower.
    const int reach = std::min(2 * std::min(record.myLevel, GameUI::MAX_CHAR_ID) + 25, GameUI::MAX_CHAR_ID);
    int index = Common::RndReal(reach) % poolSize;
    if (!record.hasFirstChallenge) {
        record.hasFirstChallenge = true;
        index = 13 + Common::Rnd(14);
    }
    // Walks on from an owned fighter to the next one that is not, wrapping at the end: in a pool
    // of 10, index 9 leads to 0. The limit on tries ends the walk when the whole pool is owned,
    // and then an owned fighter is returned, which spinRoulette checks for.
    for (int tries = 0; tries < poolSize + 2 && record.charStatus[charIDAt(index)] == GameSave::kOwned; ++tries)
        index = (index + 1) % poolSize;
    return charIDAt(index);
}

void putOnStand(const Object& fighter) {
    recruit = placeMannequin(&fighter, childOf(GameUI::objBG, "draftSpawner"));
    if (!recruit) return;
    recruit->setLocalEulerAngles({0, 180, 0});
    recruit->setLocalScale({1.1f * fighter.localScale().x, 1.1f * fighter.localScale().y, 0.3f});
}

void enlist(GameSave& record, int charID, const std::string& name) {
    record.charStatus[charID] = GameSave::kOwned;
    if (GameUI::getCharCount() > 4) GameUI::unlockAchievement(achievementId(Achievement::FiveCharacters));
    if (GameUI::getCharCount() > 19) GameUI::unlockAchievement(achievementId(Achievement::TwentyCharacters));
    const Item& character = GameUI::myItem.emplace(name);
    // The gang may have changed since its stars were last counted, and may hold this fighter on trial.
    countGangStars();
    // With 7 stars in the gang, a fighter of 3 fits a limit of 10 but not one of 9. One that
    // doesn't fit is still owned and saved, and just stays out of the roster.
    const bool fits = GameUI::equippedStarCount + character.starCount <= GameUI::getMaxStarCount();
    if (fits && std::ranges::count(record.equipListChar, name) == 0) record.equipListChar.push_back(name);
    GameUI::saveRecord();
    showChild(GameUI::objBG, "caption/recruit", true);
    setText(GameUI::objBG, "caption/recruit/txtName", upperCase(character.displayName));
}

void spinRoulette(int step) {
    GameSave& record = GameSave::instance();
    GameUI::hasDraft = false;
    discard(recruit);
    const int charID = drawCharacter(record);
    const Object* fighter = MapManager::templateAt(&MapManager::charList, charID);
    if (!fighter) return;
    putOnStand(*fighter);
    // Earlier turns put a fighter on the stand without enlisting it.
    if (step == kPickStep && record.charStatus[charID] != GameSave::kOwned) enlist(record, charID, fighter->name);
}

void shift(Object* object, Vec3 by) {
    if (object) object->setPosition(object->position() + by);
}

void walkOut(int step) {
    // The door rises on steps 241 to 339, which makes 99 * 0.1 = 9.9 units. The walk below covers
    // 120 * 0.06 = 7.2 units, on steps 300 to 419.
    if (step >= kDoorStep && step < kDoorEndStep) shift(childOf(GameUI::objBG, "garagedoor"), kUp * 0.1f);
    if (step == kWalkStep && recruit) playWalk(*recruit);
    if (step >= kWalkStep && step < kGreetStep) shift(recruit, kForward * -0.06f);
    if (step != kGreetStep) return;
    GameUI::targetOpacityWhite = 1;
    if (!recruit) return;
    Common::PlaySound(recruit->name + "name");
    if (auto* animation = recruit->get<Animation>()) animation->stop();
}

}  // namespace

void stepDraft() {
    const int step = GameUI::stateFrame;
    if (step == 1) openGarage();
    if (isRouletteStep(step)) spinRoulette(step);
    walkOut(step);
    // The fade is asked for at kGreetStep, so it is not looked at before the step after. Should it
    // not settle, step 481 leaves all the same.
    if (step > kGreetStep && (hasFadeSettled() || step > kLastStep))
        GameUI::setState(GameUI::prevState == GameUI::ST_SELECT ? GameUI::ST_SELECT : GameUI::ST_WORLDMAP);
}
