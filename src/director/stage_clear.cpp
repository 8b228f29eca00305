/*
 * Runs the steps between a won fight and whatever follows it, timed by GameUI::stateFrame.
 * doStageClear fires single actions at fixed steps: the enemies are wiped out, the banner appears,
 * full speed returns, the side recovers. Then the path forks: campaign zones before the last wait
 * for the zone's script, earlier casino zones go back to ST_GAME, and the rest lead to the next
 * online stage or to a story or result screen. The actions hang on equality tests, so a step
 * number that was skipped would lose its action.
 */
#include <algorithm>

#include "core/common.h"
#include "director/chapters.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/placement.h"
#include "director/state_blocks.h"
#include "online/tandor_menu.h"
#include "platform/clock.h"
#include "saves/achievements.h"
#include "saves/game_save.h"
#include "saves/progression.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr int kBannerStep = 30;
constexpr int kFullSpeedStep = 80;
constexpr int kRecoverStep = 120;
constexpr int kOfflineEndStep = 180;
constexpr int kOnlineEndStep = 185;

/// Below these zones a clear only leads on to the next fight of the same map.
constexpr int kLastCampaignZone = 5;
constexpr int kLastCasinoZone = 4;

constexpr int kDraftStages[] = {6, 13, 22, 32};
constexpr int kFirstChapter = GameUI::ST_STORY0 + 2;
constexpr int kLastChapter = GameUI::ST_STORY0 + 6;

constexpr std::pair<int, Achievement> kStageAchievements[] = {
    {14, Achievement::Stage14},
    {22, Achievement::Stage22},
    {34, Achievement::Stage34},
    {GameUI::MAX_STAGE_ID, Achievement::LastStage},
};

bool onCampaignMap() {
    return GameUI::mapID == GameUI::kCampaignMap;
}

bool inCasino() {
    return GameUI::mapID == GameUI::kCasinoMap;
}

bool hasCampaignZonesLeft() {
    return onCampaignMap() && CameraBound::currentBoundID < kLastCampaignZone;
}

bool hasCasinoZonesLeft() {
    return inCasino() && CameraBound::currentBoundID < kLastCasinoZone;
}

/// False when it was open already.
bool unlockStageAfter(int stageID) {
    // With 6 unlocked, clearing stage 6 stores 7 and returns true. A replay finds 7 > 6 and
    // returns false, so the number never drops.
    int& unlocked = GameSave::instance().unlockedStageID[GameUI::saveRecordID];
    if (unlocked > stageID) return false;
    unlocked = stageID + 1;
    return true;
}

void dropSpentTrialFighter() {
    GameSave& record = GameSave::instance();
    const int charID = GameUI::myCharID;
    if (charID < 0 || charID >= GameUI::MAX_CHAR_ID) return;
    // A fighter still locked or on trial counts as borrowed and stays only while charTryCount is
    // at least 1. After that the whole gang is replaced by kFirstFighter, and the skin and
    // character ids change with it so that they agree.
    const bool isBorrowed =
        record.charStatus[charID] == GameSave::kLocked || record.charStatus[charID] == GameSave::kOnTrial;
    if (!isBorrowed || record.charTryCount[charID] >= 1) return;
    record.equipListChar = {kFirstFighter};
    GameUI::mySkinID = GameUI::myCharID = GameUI::getCharID(kFirstFighter);
}

void reportAchievements() {
    if (GameUI::isMulti)
        for (Achievement counter : {Achievement::FewOnlineClears, Achievement::ManyOnlineClears})
            GameUI::incrementAchievement(achievementId(counter), 1);
    if (onCampaignMap() && static_cast<int>(CameraBound::checkPointID) == kLastCampaignZone)
        GameUI::unlockAchievement(achievementId(Achievement::CampaignMap));
    // The casino clears a zone for each of its bosses, and only the last of them clears the stage.
    if (hasCasinoZonesLeft()) return;
    for (const auto& [stageID, achievement] : kStageAchievements)
        if (GameUI::stageID == stageID) GameUI::unlockAchievement(achievementId(achievement));
}

void endTheFight() {
    ++GameUI::winCount;
    GameUI::isWin = true;
    // resumeFullSpeed undoes this at step 80 and skips the casino as well. The two conditions must
    // match, or the slow motion would outlast the banner.
    if (!inCasino()) engine::setTimeScale(0.5f);
    GameUI::setActive(GameUI::objUI, false);
    MapManager::nuke(kFirstEnemyTeam);
    if (GameUI::isFFA)
        for (int team = kFirstFreeForAllTeam; team < kFirstEnemyTeam; ++team) MapManager::nuke(team);
    if (GameUI::isMulti) dropSpentTrialFighter();
    reportAchievements();
    if (CameraBound* zone = CameraBound::current) zone->setTransition(zone->endTransition);
}

void payOnlineReward() {
    GameSave& record = GameSave::instance();
    const float reward = static_cast<float>(GameUI::currentMission->reward);
    // A reward of 101 pays ceil(60.6) = 61 coins, 60.6 gang experience and 20.2 for the fighter.
    record.myCoin = addClamped(record.myCoin, static_cast<int>(std::ceil(0.6f * reward)));
    GameUI::addXP(0.6f * reward);
    GameUI::addXPChar(GameUI::myCharID, 0.2f * reward);
    const long percent = std::lrint(reward / static_cast<float>(GameUI::getMaxXP(std::max(record.myLevel, 1))) * 100);
    setText(GameUI::objLargeText, "rewardlayer/txtRewardXP", std::to_string(percent) + "%");
    setText(GameUI::objLargeText, "rewardlayer/txtRewardMoney", std::to_string(GameUI::currentMission->reward));
}

void showBanner() {
    discard(GameUI::objLargeText);
    GameUI::setActive(GameUI::objUI, false);
    if (!inCasino()) {
        GameUI::objLargeText = engine::clone(GameUI::gameUI->objKO, {});
        showLetterbox();
        showChild(GameUI::objLargeText, "rewardlayer", GameUI::isMulti);
    }
    if (GameUI::isMulti) payOnlineReward();
    Common::PlayForcedSound("ko");
}

void resumeFullSpeed() {
    if (inCasino()) return;
    Common::PlayMusic("bgmintermission");
    engine::setTimeScale(1);
    if (!onCampaignMap()) return;
    const int zone = static_cast<int>(CameraBound::checkPointID);
    // Clearing campaign zone 3 opens stage 4. This is unlocked and saved here because, with
    // campaign zones left, doStageClear returns before it reaches the functions that save at the
    // end.
    if (zone >= 1 && zone <= kLastCampaignZone) unlockStageAfter(zone);
    GameUI::saveRecord();
}

void recover() {
    const Mission& mission = *GameUI::currentMission;
    if (!GameUI::isMulti && !mission.endMsg.empty()) GameUI::showDialog(mission.charList.front(), mission.endMsg);
    discard(GameUI::objLargeText);
    // A fighter at 30 of 100 gets min(130, 100) = 100, a full recovery. Only health below zero
    // ends short of full.
    if (!inCasino())
        for (GameObj& obj : MapManager::objectMap)
            if (obj.teamID == kPlayersTeam && obj.as<Player>()) obj.hp = std::min(obj.hp + obj.maxHP, obj.maxHP);
    if (!onCampaignMap()) return;
    if (!GameUI::isMulti && GameUI::isLocalCoop())
        replaceFallenCoopPlayers();
    else if (!Player::player && placeOwnFighter(120))
        announceOwnFighter();
}

/// Keeps the players still while the loser speaks; true on the step that closes the dialog.
bool hearLastWords() {
    if (!GameUI::objOverlay || onCampaignMap()) return false;
    // The freeze is renewed on each step and reaches just two steps ahead, so it lapses by itself
    // once the dialog is closed.
    GameUI::freezePlayerFrame = Common::frameCount + 2;
    for (std::size_t i = 0; i < GameUI::playerList.size(); ++i) {
        if (i < GameUI::joyX.size()) GameUI::joyX[i] = GameUI::joyY[i] = 0;
        if (GameObj* fighter = GameUI::playerList[i]) fighter->setState(fighter->defaultState);
    }
    if (pressedConfirm()) UICanvases::isPressOK = true;
    if (UICanvases::isPressOK) discard(GameUI::objOverlay);
    return UICanvases::isPressOK;
}

void fightOnInCasino() {
    // Not through setState, which would send the players back to the first zone.
    GameUI::state = GameUI::ST_GAME;
    GameUI::bossList.clear();
}

void tearStageDown() {
    discard(GameUI::objUI);
    MapManager::removeRooms();
    // placeFighters calls placeSide only while Player::player is null, so a pointer left over from
    // this stage would keep the side out of the next one.
    Player::player = nullptr;
}

void moveOnOnline() {
    unlockStageAfter(GameUI::stageID);
    if (hasCasinoZonesLeft()) {
        fightOnInCasino();
    } else if (inCasino()) {
        tearStageDown();
        GameUI::setState(kLastChapter);
        TandorMenu::Disconnect();
    } else {
        tearStageDown();
        // Online play goes on past the campaign's stages: from stage 1 this gives max(2, 6) = 6,
        // from stage 14 it gives 15. The unlocking above needs the old number and initStage the
        // new one, so the order matters.
        GameUI::stageID = std::max(GameUI::stageID + 1, kLastCampaignZone + 1);
        GameUI::initStage();
        GameUI::setState(GameUI::ST_READY);
    }
    GameUI::saveRecord();
}

int screenAfter(int stageID) {
    // The position in kChapterStages picks the story state, so the third entry leads to
    // kFirstChapter + 2. The table's order must therefore follow that of the story states.
    const auto chapter = std::ranges::find(kChapterStages, stageID);
    if (chapter == std::end(kChapterStages)) return GameUI::ST_RESULT;
    return kFirstChapter + static_cast<int>(chapter - kChapterStages);
}

void moveOnOffline() {
    if (hasCasinoZonesLeft()) {
        fightOnInCasino();
        GameUI::isStepOver = true;
        return;
    }
    GameSave& record = GameSave::instance();
    if (onCampaignMap()) record.beatCampaign = true;
    if (inCasino()) tearStageDown();
    // unlockStageAfter must stay on the left: with the operands swapped, a stage outside
    // kDraftStages would never be unlocked. A replayed stage returns false and so brings no second
    // draft.
    if (unlockStageAfter(GameUI::stageID) && std::ranges::count(kDraftStages, GameUI::stageID)) GameUI::hasDraft = true;
    MapManager::removeRooms();
    // The black goes up with the rooms, which would leave a frame of bare sky.
    fadeInWhenMade();
    GameUI::setState(screenAfter(GameUI::stageID));
    GameUI::addXP(static_cast<float>(GameUI::currentMission->reward));
    record.myCoin = addClamped(record.myCoin, GameUI::currentMission->reward);
    // The comic saves only at its last page, and closing the game before that must not lose the stage.
    GameUI::saveRecord();
}

}  // namespace

bool clearLeadsBackIntoTheFight() {
    return hasCampaignZonesLeft() || hasCasinoZonesLeft();
}

void GameUI::doStageClear() {
    // The banner, the recovery and the payout dereference currentMission, so one is made when none
    // is set.
    if (!currentMission) currentMission.emplace(stageID);
    if (stateFrame == 1) endTheFight();
    if (stateFrame == kBannerStep) showBanner();
    if (stateFrame == kFullSpeedStep) resumeFullSpeed();
    if (stateFrame > kRecoverStep) Common::blockSendFrame = Common::frameCount + 2;
    if (stateFrame == kRecoverStep) recover();
    const bool wordsHeard = hearLastWords();
    // There the zone's end script leads back into the fight.
    if (hasCampaignZonesLeft()) return;
    if (isMulti) {
        // Online the step count alone decides. Offline an open dialog holds the stage past step
        // 180 until it is confirmed, and confirming earlier moves on at once.
        if (stateFrame == kOnlineEndStep) moveOnOnline();
    } else if (wordsHeard || (stateFrame == kOfflineEndStep && !objOverlay)) {
        moveOnOffline();
    }
}
