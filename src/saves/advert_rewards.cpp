/*
 * Shows a rewarded video and pays out by placement. showAd notes the placement, stops time and
 * mutes the music; the callbacks it hands over lead to OnOstrandAdsDidFinish, which resumes the
 * game and picks the reward from the noted placement. The rewards change the live record and save
 * it, then report through the message box status, the reward popup or a change of state.
 */
#include <algorithm>

#include "core/common.h"
#include "core/content/item.h"
#include "director/game_ui.h"
#include "director/mailbox.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "saves/progression.h"
#include "stages/map_manager.h"

using engine::AdvertResult;

namespace {

constexpr int kCoinReward = 300;

/// The children of the reward popup that show one kind of reward.
struct RewardRow {
    const char* label;
    const char* value;
    const char* icon;
};

constexpr RewardRow kCoinRow{"txtCoins", "txtCoinsValue", "imageMoney"};
constexpr RewardRow kContinueRow{"txtContinue", "txtContinueValue", "imageContinue"};

// Both rows share one popup, so each child is switched on or off by whether its row is the one
// shown. Rows are compared by address: pass kCoinRow or kContinueRow itself, since a copy would
// match neither and hide both.
void showRewardPopup(const RewardRow& shown, int amount) {
    Object* popup = GameUI::objUI ? GameUI::objUI->find("popup") : nullptr;
    if (!popup) return;
    GameUI::setOverlay(popup, "btnOK");
    for (const RewardRow* row : {&kCoinRow, &kContinueRow}) {
        for (const char* name : {row->label, row->value, row->icon}) {
            if (Object* child = popup->find(name)) child->setActive(row == &shown);
        }
    }
    if (auto* text = popup->find<engine::Text>(shown.value)) text->text = std::to_string(amount);
}

// Resuming sets the scale to 1 whatever it was before, so a caller that wants another speed has to
// set it afterwards.
void suspendGame(bool suspended) {
    engine::setTimeScale(suspended ? 0 : 1);
    if (Common::music) Common::music->setVolume(suspended ? 0 : Common::kMusicVolume);
}

void startTrial(int charID, const Item& character) {
    GameSave& record = GameSave::instance();
    record.charStatus[charID] = GameSave::kOnTrial;
    // Two starts below three stars, one from three stars up; GameSave::repair cuts anything above
    // two.
    record.charTryCount[charID] = character.starCount < 3 ? 2 : 1;
    record.charLevel[charID] = 1;
    GameUI::saveRecord();
}

}  // namespace

void GameUI::showAd(const std::string& placement) {
    // Set before the video is requested, because the callbacks bring no placement with them.
    _placement = placement;
    suspendGame(true);
    engine::showRewardedVideo({
        .loaded = [] { engine::log("onAdsLoad"); },
        .completed =
            [] {
                engine::log("video complete");
                OnOstrandAdsDidFinish("", AdvertResult::Finished);
            },
        .failed = [] { OnOstrandAdsDidFinish("", AdvertResult::Failed); },
    });
}

void GameUI::OnOstrandAdsDidFinish(const std::string&, AdvertResult result) {
    engine::log("HandleShowResult");
    // Comes before the result is looked at, so that a failed or skipped video doesn't leave the
    // game frozen and silent.
    suspendGame(false);
    if (result == AdvertResult::Finished) {
        engine::log("Video completed. User rewarded.");
        if (_placement == "tryChar") finishedAdsTryChar();
        if (_placement == "continue" || _placement == "storeContinue") finishedAdsContinue(1);
        if (_placement == "storeCoins") finishedAdsCoins(kCoinReward);
    } else {
        engine::log(result == AdvertResult::Failed ? "Video failed to show." : "Video was skipped.");
    }
    // Stands outside the reward branch: this placement goes on whether or not the video was
    // watched to its end.
    if (_placement == "dontContinue") finishedAdsDontContinue();
}

void GameUI::finishedAdsContinue(int continues) {
    engine::log("finishedAdsContinue ");
    msgBoxStatus = state == ST_GAMEOVER ? mail::kContinue : mail::kContinueAsking;
    GameSave::instance().myContinue = addClamped(GameSave::instance().myContinue, continues);
    saveRecord();
    // The placements "continue" and "storeContinue" both end here, so the state decides whether
    // the popup appears.
    if (state == ST_STORE) showRewardPopup(kContinueRow, continues);
}

void GameUI::finishedAdsCoins(int coins) {
    engine::log("finishedAdsCoins " + std::to_string(coins));
    GameSave::instance().myCoin = addClamped(GameSave::instance().myCoin, coins);
    saveRecord();
    showRewardPopup(kCoinRow, coins);
}

void GameUI::finishedAdsTryChar() {
    if (!myItem) return;
    for (int charID = 0; charID < GameSave::kCharacters; ++charID) {
        const Object* character = MapManager::templateAt(&MapManager::charList, charID);
        // myItem carries only a name, while the record is indexed by number; the matching
        // template's place in charList is that number.
        if (character && character->name == myItem->name) startTrial(charID, *myItem);
    }
    // The cursor comes back on the fighter just borrowed, as it does when a pad's own button took the trial.
    if (std::ranges::find(controllerCharID, myItem->name) == controllerCharID.end()) controllerCharID[0] = myItem->name;
    // The character's button, which is named by its word, shows it afresh.
    if (myItem->name.starts_with("char")) {
        // Drops the leading "char": for "charjimothy" the object looked up is "jimothy".
        const Object* portrait = engine::findObject(myItem->name.substr(4));
        if (auto* button = portrait ? portrait->get<engine::Button>() : nullptr) button->click();
    }
    setState(ST_BUYCHAR);
}

void GameUI::finishedAdsDontContinue() {
    engine::log("finishedAdsDontContinue ");
    if (state != ST_GAMEOVER) return;
    engine::setTimeScale(1);
    msgBoxStatus = mail::kDontContinue;
}
