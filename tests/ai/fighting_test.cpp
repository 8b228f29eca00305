/*
 * Runs enemy routines in a simulated fight and judges them by their results: health lost, places
 * reached, distances kept. Most tests give the enemy a routine with adopt, then step until a
 * condition holds or a step limit runs out. Later fixtures replace the floor with a side-view
 * course or add a prop that cannot be reached. GameUI settings and the fighters' own fields are
 * written directly to steer a case.
 */
#include "platform/assets.h"
#include "tests/ai/duel_fixture.h"
#include "world/spawning.h"

namespace {

class Routines : public Duel, public testing::WithParamInterface<int> {};

TEST_P(Routines, CloseOnAStandingPlayerAndHurtIt) {
    // A vigilante makes no plans: it never changes lane, and must not inherit a distance to keep.
    enemy->targetDist = 0;
    enemy->moveTo({32, 0, GetParam() == S::AI_TRASHVIGILANTE ? 0.0f : 3.0f});
    adopt(*enemy, GetParam());
    EXPECT_TRUE(sparring::runUntil([&] { return player->hp < player->maxHP; }, 60 * 60)) << enemy->state;
}

// Each case is named by its state number, so a routine listed twice in kRoutines would give two
// tests one name.
INSTANTIATE_TEST_SUITE_P(All, Routines, testing::ValuesIn(kRoutines), testing::PrintToStringParamName());

using Roster = Duel;

// Catches a move that never ends or never lands, which would stall the fighter's routine.
TEST_F(Roster, EveryFighterKeepsHurtingThePlayerWithItsOwnRoutines) {
    for (const Object* character : MapManager::mapManager->charList) {
        if (!character) continue;
        for (const int routine : Item(character->name).aiList) {
            // Zero marks an unused slot of the list.
            if (routine == 0) continue;
            // The previous fighter and what its team left on the stage must go first, or a stray
            // hit could be credited to the next routine.
            MapManager::nuke(enemy->teamID);
            MapManager::removeObject(enemy);
            player->moveTo({20, 0, 0});
            enemy = &sparring::placeAi(character->name, {28, 0, 1});
            sparring::run();
            adopt(*enemy, routine);
            for (int hit = 0; hit < 3; ++hit) {
                // Health is refilled before each wait, so three separate hits are needed and one
                // early blow cannot satisfy the loop.
                player->hp = player->maxHP;
                EXPECT_TRUE(sparring::runUntil([&] { return player->hp < player->maxHP; }, 90 * 60))
                    << character->name << " with " << routine << " is in state " << enemy->state;
            }
        }
    }
}

using Walkers = Duel;

TEST_F(Walkers, ShareTheTwoFlanksAndTheRestKeepTheirDistance) {
    Player& left = sparring::placeAi(kFighter, {10, 0, 0});
    Player& third = sparring::placeAi(kFighter, {33, 0, 0});
    sparring::run();
    // The settling step may already have claimed a flank, so both are freed before the three
    // walkers compete for them.
    player->enemyLeft = player->enemyRight = nullptr;
    GameUI::aiPersuePercent = GameUI::aiCirclePercent = 0;
    for (Player* walker : {enemy.get(), &left, &third}) {
        adopt(*walker, S::AIWALK);
        walker->item->aiAttackRange.x = 2;
        walker->item->aiAttackPercent = 0;
    }
    sparring::run();
    EXPECT_EQ(player->enemyRight.get(), enemy.get());
    EXPECT_EQ(player->enemyLeft.get(), &left);
    // The flank places lie 1.5 to either side of the player at x 20, which gives 21.5 and 18.5.
    EXPECT_NEAR(enemy->targetPos.x, 21.5f, 0.1f);
    EXPECT_NEAR(left.targetPos.x, 18.5f, 0.1f);
    EXPECT_GE(third.targetDist, 4);

    // The state is written directly and doAI called by hand, so a single decision is checked
    // without a simulation step in between.
    player->state = S::S_FALL;
    enemy->stateFrame = 21;
    enemy->doAI();
    EXPECT_GE(enemy->targetDist, 8);
}

TEST_F(Walkers, OnlyTheRankAndFileLeaveWhenFarBehind) {
    // The enemy stands 10 away from the player, beyond this range of 5 in both halves, so the
    // routine alone decides whether it is removed.
    enemy->item->aiRemoveRange.x = 5;
    adopt(*enemy, S::AI_BROCK);
    sparring::run(2);
    // The reference empties when its object is removed, and adopt would then dereference nothing.
    ASSERT_TRUE(enemy);
    adopt(*enemy, S::AIWALK);
    sparring::run(2);
    EXPECT_FALSE(enemy);
}

TEST_F(Walkers, FreezeAtGameOver) {
    adopt(*enemy, S::AIWALK);
    sparring::run(5);
    // An enemy that was already standing still would pass the freeze check without proving
    // anything.
    ASSERT_NE(enemy->vel.x, 0);
    GameUI::state = GameUI::ST_GAMEOVER;
    sparring::run();
    const float x = enemy->pos.x;
    sparring::run(30);
    EXPECT_EQ(enemy->pos.x, x);
}

TEST_F(Walkers, WithoutAnEnemyKeepUpWithThePlayer) {
    enemy->teamID = 1;
    enemy->moveTo({45, 0, 0});
    adopt(*enemy, S::AIWALK);
    sparring::run(900);
    EXPECT_LT((enemy->pos - player->pos).length(), 7);

    // Ten below the floor, from where it cannot walk back; one step must put it beside the player.
    enemy->moveTo({0, -10, 0});
    sparring::run();
    EXPECT_EQ(enemy->pos, player->pos - kRight);
}

TEST_F(Walkers, AFasterJumpFliesTheSameArcAndWalksOnAsItLands) {
    // Twice the speed takes about half the steps, 24 against 46, while the apex stays near 2.35.
    for (const auto& [ratio, steps] : {std::pair{1.0f, 46}, std::pair{2.0f, 24}}) {
        GameUI::aiJumpSpeedRatio = ratio;
        enemy->defaultState = S::AIWALK;
        enemy->setState(S::AIJUMP);
        const int start = Common::frameCount;
        float apex = 0;
        // The comma operator records the highest point on each check before the state is tested.
        sparring::runUntil([&] { return apex = std::max(apex, enemy->pos.y), enemy->state != S::AIJUMP; }, 100);
        EXPECT_NEAR(Common::frameCount - start, steps, 2);
        EXPECT_NEAR(apex, 2.35f, 0.15f);
        // Frame 0 of the next state with speed already towards the player means that no step is
        // lost standing after the landing.
        EXPECT_EQ(enemy->stateFrame, 0);
        EXPECT_LT(enemy->vel.x, 0);
    }
}

/// A floor with a pit in it, and beyond that two platforms, each out of reach of a single jump.
class SideView : public Duel {
protected:
    // The pit runs from x 23.5 to 26. West of it the ground rises to 3.5 at x 14 and to 7 at x 6,
    // so each climb is 3.5, more than the 2.35 or so that a jump gains.
    void buildGround() override {
        sparring::addSolid({26, -5, -3}, {60, 0, 3});
        sparring::addSolid({-20, -5, -3}, {23.5f, 0, 3});
        sparring::addSolid({-20, 0, -3}, {14, 3.5f, 3});
        sparring::addSolid({-20, 0, -3}, {6, 7, 3});
    }

    // A fall below -2 also ends the wait, and is reported by the expectation inside the condition,
    // not by the returned value.
    bool enemyReaches(Vec3 place) {
        player->moveTo(place);
        enemy->moveTo({enemy->pos.x, enemy->pos.y, 0});
        player->isPlatformer = enemy->isPlatformer = true;
        GameUI::aiWalkRatio = 0.8f;
        adopt(*enemy, S::AIWALK);
        return sparring::runUntil(
            [&] {
                EXPECT_GT(enemy->pos.y, -2) << "fell into the pit";
                return player->hp < player->maxHP || enemy->pos.y <= -2;
            },
            90 * 60);
    }
};

TEST_F(SideView, AnEnemyCrossesAGapAndClimbsTwoPlatforms) {
    EXPECT_TRUE(enemyReaches({1, 7, 0})) << enemy->pos.x << "," << enemy->pos.y;
    EXPECT_GT(enemy->pos.y, 6.9f);
    EXPECT_NEAR(enemy->pos.z, 0, 0.01f);
}

TEST_F(SideView, AnEnemyComesDownToAPlayerBelow) {
    enemy->moveTo({0, 7, 0});
    EXPECT_TRUE(enemyReaches({18, 0, 0})) << enemy->pos.x << "," << enemy->pos.y;
}

/// A thrown prop tumbles, and may come to rest anywhere: where a side-view fighter, who cannot leave its lane, stands
/// under it out of reach.
struct OutOfReach {
    const char* where;
    Vec3 place;
    /// A shelf for the prop to lie on, if it is not on the ground.
    float shelfHeight;
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of its
// bytes.
void PrintTo(const OutOfReach& prop, std::ostream* out) {
    *out << prop.where;
}

class PropsOutOfReach : public Duel, public testing::WithParamInterface<OutOfReach> {};

TEST_P(PropsOutOfReach, AreSoonGivenUpForTheFight) {
    const OutOfReach& prop = GetParam();
    // The shelf is 0.3 thick with its top at shelfHeight, centred under the prop at x 26.
    // Overhead, the top is at 4.8 and the prop starts at 4.9.
    if (prop.shelfHeight > 0) sparring::addSolid({24, prop.shelfHeight - 0.3f, -2}, {28, prop.shelfHeight, 2});
    enemy->moveTo({30, 0, 0});
    Object& tyre = *cloneIntoStage(engine::findTemplate("pickuptyre"), prop.place);
    sparring::run();
    tyre.get<GameObj>()->grabberID.reset();
    player->isPlatformer = enemy->isPlatformer = true;
    adopt(*enemy, S::AIWALK);
    ASSERT_LT(std::fabs(MapManager::targetCamPos.x - prop.place.x), 7) << "where the camera looks";
    EXPECT_TRUE(sparring::runUntil([&] { return player->hp < player->maxHP; }, 60 * 60)) << enemy->pos.x;
}

INSTANTIATE_TEST_SUITE_P(SideView, PropsOutOfReach,
                         testing::Values(OutOfReach{"OffTheLane", {26, 0.1f, 3.8f}, 0},
                                         OutOfReach{"Overhead", {26, 4.9f, 0}, 4.8f}),
                         [](const auto& row) { return std::string(row.param.where); });

}  // namespace
