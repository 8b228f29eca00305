#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/games_service.h"
#include "platform/localisation.h"
#include "platform/preferences.h"
#include "platform/virtual_input.h"
#include "saves/achievements.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "tests/director/in_stage.h"
#include "tools/common/temp_folder.h"
#include "world/player.h"

namespace {

/// Enters the stage with no bots, and has it cleared as soon as the fight begins.
void clearAtOnce(
    const StageOptions& options, const std::function<void()>& beforePlacing = [] {}) {
    enterStage(options);
    beforePlacing();
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 1000));
    GameUI::setState(GameUI::ST_STAGECLEAR);
}

/// Plays the game on the profile in a process of its own, which then ends as if killed, once what the loop began to
/// write has landed. True if `play` says it went as meant.
bool playThenEnd(const RunOptions& options, const std::function<bool()>& play) {
    if (fork() == 0) {
        launchGame(options);
        const bool went = play();
        engine::flushPreferences();
        _exit(went ? 0 : 1);
    }
    int status = -1;
    wait(&status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StageClear, RunsSlowThenWaitsForTheLastWordsAndPaysTwice) {
    beginFight({.stageID = kDuelStage});
    record().myContinue = 3;
    const int coins = record().myCoin;
    winFight();
    runFrames(10);
    EXPECT_EQ(engine::timeScale(), 0.5f);
    runFrames(600);
    EXPECT_EQ(engine::timeScale(), 1);
    ASSERT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    EXPECT_EQ(textOf(GameUI::objOverlay, "txtMsg"), "I HATE YOU!");

    GameUI::stageDamage = 1234;
    press(Pad::Button::A);
    ASSERT_EQ(GameUI::state, GameUI::ST_RESULT);
    EXPECT_EQ(record().myCoin, coins + 145 + 247);
    EXPECT_EQ(record().myContinue, 4);
    EXPECT_EQ(record().charXP[GameUI::myCharID], 50 * GameUI::myItem->starCount);
    runFrames(30);
    press(Pad::Button::A);
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
}

TEST(StageClear, TheResultNamesTheNextUnlockOnlyWhileThereIsOne) {
    beginFight({.stageID = kDuelStage});
    winFight();
    ASSERT_TRUE(runUntil([] { return GameUI::objOverlay != nullptr; }, 1000));
    press(Pad::Button::A);
    ASSERT_EQ(GameUI::state, GameUI::ST_RESULT);
    const struct {
        int level;
        bool namesOne;
    } cases[] = {{1, true}, {11, true}, {12, false}, {13, false}, {GameUI::maxLevel, false}};
    for (const auto& [level, namesOne] : cases) {
        record().myLevel = level;
        record().myXP = 0;
        GameUI::setState(GameUI::ST_RESULT);
        runFrames(2);
        const std::string line = textOf(GameUI::objUI, "txtGangRewards");
        ASSERT_EQ(!line.empty(), namesOne) << level << ": " << line;
        if (namesOne) {
            EXPECT_NE(line.back(), ' ') << level;
        }
    }
    // The level is written in lower case in English, as the menus' "Nv." in Spanish.
    for (const auto& [language, start] : {std::pair{"English", "next unlock lv."}, {"Spanish", "Próxima mejora Nv."}}) {
        engine::setCurrentLanguage(language);
        record().myLevel = 1;
        GameUI::setState(GameUI::ST_RESULT);
        runFrames(2);
        const std::string line = textOf(GameUI::objUI, "txtGangRewards");
        EXPECT_TRUE(line.starts_with(start)) << line;
    }
}

TEST(StageClear, ARumbleIsWonOnlyOnceItsLastEntrantHasCome) {
    beginFight({.stageID = kRumbleStage});
    const auto anyStands = [] { return GameUI::getBossHP() > 0 || GameUI::state != GameUI::ST_GAME; };
    // Past the opening, where no boss is beaten yet. Each time, whoever stands falls in one step, as to a blow larger
    // than the health below which the next entrant is called.
    ASSERT_TRUE(runUntil([&] { return GameUI::stateFrame > 300 && anyStands(); }, 2000));
    while (GameUI::state == GameUI::ST_GAME) {
        for (GameObj* entrant : GameUI::bossList) {
            knockOut(entrant);
            if (entrant) entrant->hp = 0;
        }
        runFrames();
        ASSERT_TRUE(runUntil(anyStands, 1000)) << "entrant " << GameUI::waveID;
    }
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    EXPECT_EQ(GameUI::waveID, GameUI::maxWaveID) << "won with entrants still to come";
}

TEST(StageClear, ItsRewardsOutliveAProgramThatIsKilledDuringTheComic) {
    const TempFolder profile;
    RunOptions options;
    options.profileFolder = profile.path();
    ASSERT_TRUE(playThenEnd(options, [] {
        clearAtOnce({.stageID = kMobStage, .passive = true}, [] { record().myCoin = 10; });
        return runUntil([] { return GameUI::state == GameUI::ST_STORY0 + 2; }, 1000);
    }));

    launchGame(options);
    runFrames(2);
    EXPECT_EQ(record().unlockedStageID[0], kMobStage + 1);
    EXPECT_EQ(record().myCoin, 10 + 140);
    EXPECT_EQ(record().myXP, 140);
}

TEST(StageClear, ADraftWonIsStillDueAfterTheGameClosesOnTheResults) {
    constexpr int kDraftStage = 6;
    const TempFolder profile;
    RunOptions options;
    options.profileFolder = profile.path();
    ASSERT_TRUE(playThenEnd(options, [] {
        clearAtOnce({.stageID = kDraftStage, .passive = true});
        return runUntil([] { return GameUI::state == GameUI::ST_RESULT; }, 1000) && GameUI::hasDraft;
    }));

    launchGame(options);
    runFrames(2);
    ASSERT_EQ(record().unlockedStageID[0], kDraftStage + 1);
    EXPECT_TRUE(GameUI::hasDraft);
    // Once made, it is not due again.
    GameUI::setState(GameUI::ST_DRAFT);
    ASSERT_TRUE(runUntil([] { return GameUI::state != GameUI::ST_DRAFT; }, 2000));
    engine::flushPreferences();
    GameUI::loadRecord();
    EXPECT_FALSE(GameUI::hasDraft);
}

TEST(StageClear, BringsFallenCoopPlayersBackInJoinOrder) {
    launchGame();
    clearAtOnce({.stageID = kMobStage}, [] { GameUI::controllerJoined = {false, true, false, true}; });
    GameUI::mapID = GameUI::kCampaignMap;
    const Ref<GameObj> survivor = GameUI::playerList.at(0);
    knockOut(GameUI::playerList.at(1));
    ASSERT_TRUE(runUntil([] { return GameUI::stateFrame > 122; }, 400));
    ASSERT_EQ(GameUI::playerList.size(), 2u);
    EXPECT_EQ(GameUI::playerList[0].get(), survivor.get());
    ASSERT_TRUE(GameUI::playerList[1]);
    EXPECT_EQ(GameUI::playerList[1]->controllerID, 3);
}

bool isLastStageTrophyUnlocked() {
    return std::ranges::any_of(engine::achievements(), [](const engine::AchievementProgress& trophy) {
        return trophy.id == achievementId(Achievement::LastStage) && trophy.isUnlocked();
    });
}

TEST(StageClear, WalkingOnInTheCasinoDoesNotSkipItsLastBossNorGivesItsTrophyBefore) {
    StageRun& run = beginFight({.stageID = GameUI::MAX_STAGE_ID});
    const auto thirdBossFell = [] {
        return CameraBound::currentBoundID == 3 && GameUI::state == GameUI::ST_STAGECLEAR;
    };
    ASSERT_TRUE(playUntil(thirdBossFell, 100000)) << describeStage();
    EXPECT_FALSE(isLastStageTrophyUnlocked());
    // Put there again every frame, since the screen's edge holds a fighter back until the camera has caught up.
    const Vec3 threshold{CameraBound::bounds.max().x + 1, 0.1f, 0};
    while (GameUI::state == GameUI::ST_STAGECLEAR) {
        GameUI::playerList.at(0)->moveTo(threshold);
        runFrames(1);
    }
    ASSERT_EQ(GameUI::state, GameUI::ST_GAME);

    ASSERT_TRUE(playUntil([] { return !GameUI::bossList.empty(); }));
    EXPECT_TRUE(GameUI::bossList.front()->object().name.starts_with("charshmeenis"));
    ASSERT_EQ(run.play(), StageRun::Outcome::Clear) << describeStage();
    EXPECT_EQ(GameUI::state, GameUI::ST_STORY0 + 6);
    EXPECT_TRUE(isLastStageTrophyUnlocked());
}

// A boss who falls just after a continue, while his clear waits out the steps that follow one, keeps the way on shut
// until it comes: the fighter walked into the next zone meanwhile and the clear was counted there, so that in the zone
// before the last the casino ended without its last boss.
TEST(StageClear, ACasinoBossWhoFallsJustAfterAContinueKeepsTheWayOnShutUntilHisClear) {
    beginFight({.stageID = GameUI::MAX_STAGE_ID});
    const auto isBossHurt = [] { return !GameUI::bossList.empty() && GameUI::getBossHP() < GameUI::getBossMaxHP(); };
    ASSERT_TRUE(playUntil(isBossHurt, 20000)) << describeStage();
    const float zone = CameraBound::currentBoundID;
    loseFight();
    press(Pad::Button::A);
    ASSERT_EQ(GameUI::state, GameUI::ST_GAME);
    // The boss and whoever else holds the zone.
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.isEnemy) knockOut(&obj);
    const Vec3 threshold{CameraBound::bounds.max().x + 1, 0.1f, 0};
    ASSERT_TRUE(runUntil(
        [&] {
            GameUI::playerList.at(0)->moveTo(threshold);
            return GameUI::state == GameUI::ST_STAGECLEAR;
        },
        600));
    EXPECT_EQ(CameraBound::currentBoundID, zone);
}

TEST(StageClear, ACasinoClearBelowItsLastZoneEndsItsStepBeforeTheFightResumes) {
    launchGame();
    clearAtOnce({.stageID = GameUI::MAX_STAGE_ID});
    CameraBound::currentBoundID = 1;
    // The fight block counts held mouse steps, so the count shows in which step it first runs again.
    engine::virtual_input::setMouseButton(true);
    ASSERT_TRUE(runUntil([] { return GameUI::state != GameUI::ST_STAGECLEAR; }, 1000));
    ASSERT_EQ(GameUI::state, GameUI::ST_GAME);
    EXPECT_EQ(GameUI::mousePressFrame0, 0);
    runFrames(1);
    EXPECT_EQ(GameUI::mousePressFrame0, 1);
    EXPECT_TRUE(GameUI::bossList.empty());
    engine::virtual_input::setMouseButton(false);
}

TEST(StageClear, TheBossBarNeverJumpsUpWhenABossLeaves) {
    launchGame();
    GameObj* bosses[2];
    for (int i = 0; i < 2; ++i) {
        bosses[i] = &engine::createObject("boss").add<GameObj>();
        bosses[i]->hp = bosses[i]->maxHP = i == 0 ? 100 : 60;
        GameUI::setBoss(bosses[i], "Boss " + std::to_string(i));
    }
    GameUI::setBoss(bosses[0], "Again");
    EXPECT_EQ(GameUI::bossName, "Boss 1");
    EXPECT_EQ(GameUI::getBossMaxHP(), 160);
    bosses[0]->hp = -5;
    EXPECT_EQ(GameUI::getBossHP(), 60);
    bosses[0]->maxHP = 0;
    EXPECT_EQ(GameUI::getBossMaxHP(), 160);
}

}  // namespace
