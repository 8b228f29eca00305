/*
 * Checks the AI's decisions against lists of expected rolls. The fixture puts the enemy into a
 * routine, places the player, sets the enemy's random cursor and runs doAI once; what counts is
 * the state it ends in and how many random numbers it drew. follow replays the same rolls on the
 * same random table, so a wrong chance, order or condition shows up as a different outcome at some
 * cursor. Further tests cover shots, getting up, which peer decides, and independence from the
 * shared cursor.
 */
#include <map>
#include <set>

#include "tests/ai/duel_fixture.h"
#include "world/weapon.h"

namespace {

/// Only the test tells these from one another: the character has a state of its own for each purpose.
constexpr int kAttack = S::S_SPECIAL1, kCounter = S::S_SPECIAL2, kBall = S::S_COMBO, kCreative = S::S_GESTURE,
              kAntiAir = S::S_SPECIAL3, kAntiBall = S::S_SPECIAL4;
// Trying each entry of the table as a start makes the comparison exhaustive, with no luck in it.
constexpr int kCursors = Common::kRandomTableSize;

struct Outcome {
    /// 0 when it stayed in its routine.
    int state = 0;
    int draws = 0;

    // Gives the ordering that std::set and std::map need, and the equality that the assertions
    // use.
    auto operator<=>(const Outcome&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "state " << outcome.state << " after " << outcome.draws << " draws";
}

/// A roll that is drawn, and what it leads to. With a share, a second roll chooses between the two states.
struct Roll {
    int chance, state, share = 0, otherwise = 0;
};

// A failed roll costs one draw and leads on to the next; the first that passes ends the list. With
// {30, A, 40, B}, a first draw of 0.25 passes and a second of 0.55 picks B, after two draws. If
// all fail, the state is 0 and the draws equal the length of the list.
Outcome follow(const std::vector<Roll>& rolls, int cursor) {
    int draws = 0;
    // The cursor moves before it reads, so the first draw is the entry after the cursor.
    const auto below = [&](int percent) { return int(Common::rndList[(cursor + ++draws) % kCursors] * 100) < percent; };
    for (const Roll& roll : rolls) {
        if (!below(roll.chance)) continue;
        // Without a share there is no second draw, which the count of draws would reveal.
        const int state = roll.share == 0 || below(roll.share) ? roll.state : roll.otherwise;
        return {state, draws};
    }
    return {0, draws};
}

class Decisions : public Duel {
protected:
    void SetUp() override {
        Duel::SetUp();
        Item& item = *enemy->item;
        // Replaces the whole ItemFields part, so fields not named here fall back to their defaults
        // and nothing carries over from the duel's own item.
        static_cast<ItemFields&>(item) = {.hasSuper = true, .hasAirCombo = true, .aiGrabAnim = "grab"};
        item.aiAttack = kAttack;
        item.aiCounterAttack = kCounter;
        item.aiAntiAir = kAntiAir;
        item.aiAntiBall = kAntiBall;
        enemy->aiSuperFrame = 0;
        enemy->thinkInterval = 7;
        enemy->targetObj = player;
        Common::frameCount = 1000;
    }

    /// One step of the AI on which it thinks but neither plans nor steers.
    Outcome decide(int routine, Vec3 toTarget, int cursor) {
        adopt(*enemy, routine);
        enemy->stateFrame = 8;
        enemy->rndID = cursor;
        player->pos = enemy->pos + toTarget;
        enemy->doAI();
        // The cursor wraps round the table: with 100 entries, going from 98 to 1 is (1 - 98 + 100)
        // % 100 = 3 draws.
        return {enemy->state == routine ? 0 : enemy->state, (enemy->rndID - cursor + kCursors) % kCursors};
    }

    // A failed ASSERT_EQ leaves only this function, so one mismatch ends the routine's cursors
    // while the test goes on to its next case.
    void expectRolls(int routine, Vec3 toTarget, const std::vector<Roll>& rolls) {
        for (int cursor = 0; cursor < kCursors; ++cursor)
            ASSERT_EQ(decide(routine, toTarget, cursor), follow(rolls, cursor))
                << "routine " << routine << " at " << toTarget.x << "," << toTarget.y << "," << toTarget.z;
    }

    GameObj& shotAt(Vec3 offset, float speed) {
        Weapon& shot = engine::createObject("shot").add<Weapon>();
        // Set by hand, as the name "shot" is not one that marks a weapon as a projectile.
        shot.isFireball = true;
        shot.teamID = 1;
        shot.moveTo(enemy->pos + offset);
        shot.vel.x = speed;
        MapManager::addObjectID("shot", &shot);
        return shot;
    }
};

TEST_F(Decisions, RollsAreDrawnInOrderAndOnlyWhereTheirConditionsHold) {
    // Comes to 12 percent low attacks and 18 percent attacks, since 40 percent of the 30 go to the
    // first.
    const Roll mix{30, S::S_LOWATTACK, 40, S::S_ATTACK};
    const struct {
        int routine;
        Vec3 toTarget;
        // In the order in which they are drawn. An empty list expects no draw at all and no change
        // of state.
        std::vector<Roll> rolls;
    } cases[] = {
        {S::AIWALK, {1, 0, 0}, {{30, kAttack}, {3, kCreative}}},
        {S::AIWALK, {1, 0, 1.8f}, {{3, kCreative}}},
        {S::AIWALK, {1, 0, 2}, {}},
        {S::AIWALK, {1, 2.6f, 0}, {}},
        {S::AI_TRASHSHOOTER, {3.5f, 0, 0}, {{10, kBall}, {3, kCreative}}},
        {S::AI_TRASHJUMPER, {-3, 0, 0}, {{3, S::AIJUMPFORWARD}, {4, S::AI_DOUBLEJUMPFORWARD}, {3, kCreative}}},
        {S::AI_TRASHVIGILANTE,
         {1, 0, 0},
         {{50, kAttack}, {4, S::AIJUMPFORWARD}, {6, S::AI_SOMERSAULT}, {5, kCreative}}},
        {S::AI_MIDSHOOTER, {1, 0, 0}, {mix, {3, kCreative}}},
        {S::AI_MIDSHOOTER, {1, -0.5f, 0}, {{30, S::S_LOWATTACK}, {3, kCreative}}},
        {S::AI_MIDSHOOTER, {1, 3, 2.5f}, {{15, kAntiAir, 70, S::AIJUMP}}},
        {S::AI_MIDJUMPER, {5.5f, 0, 0}, {{4, S::AIJUMP}, {3, S::AIROLL}, {3, S::AIROLL}}},
        {S::AIBVULCRUX, {6.5f, 0, 0}, {{8, kCreative}, {5, S::S_SUPER}, {7, S::AIDOUBLEJUMP}, {9, S::AIJUMP}}},
        {S::AI_BERFA, {4.5f, 0, 1.5f}, {{12, kCreative}, {45, kBall}, {7, S::AIJUMP}}},
        {S::AI_SMITH, {5, 0, 1.5f}, {{10, kCreative}, {50, kBall}, {12, S::AIROLL}, {7, S::AIJUMP}}},
        {S::AI_BEARWOLF, {5, 0, 3}, {{50, S::S_SUPER}}},
        {S::AI_LORD, {6.5f, 0, 0}, {{8, S::S_LOWATTACK}}},
        {S::AI_RAVEN, {9, 0, 0}, {{10, S::AI_RAVEN_PHASE2}}},
        {S::AI_RAVEN_PHASE2, {6.5f, 0, 0}, {{35, S::AI_AIRCOMBO}, {10, S::AI_RAVEN}}},
        {S::AI_HANGER, {3, 3, 0}, {{10, kAntiAir, 70, S::AIJUMP}, {50, S::S_SUPER}}},
        {S::AI_JACOB, {3, 3, 0}, {{10, kAntiAir, 30, S::AIJUMP}}},
        {S::AI_ENVOY,
         {1, 0, 0},
         {{15, S::S_SUPER}, {30, S::AI_GRAB}, {5, S::AIJUMP}, mix, {10, S::S_LOWATTACK}, {4, kCreative}}},
        {S::AI_MESSENGER, {7, 0, 0}, {}},
    };
    for (const auto& test : cases) expectRolls(test.routine, test.toTarget, test.rolls);
}

TEST_F(Decisions, BossesAnswerShotsAndCounterAsTheyGetUp) {
    // At this distance AIWALK rolls nothing, as the first check below shows, so what the bosses
    // roll is their answer to the shot.
    const Vec3 farOff{15, 0, 0};
    GameObj& shot = shotAt({4, 0, 0}, -0.3f);
    expectRolls(S::AIWALK, farOff, {});
    expectRolls(S::AI_MIDBOSS, farOff, {{40, S::AI_SHORTJUMP, 60, kAntiBall}});
    expectRolls(S::AI_BROCK, farOff, {{40, S::AIJUMP}});

    // Closer in, AI_BERFA gets a second and likelier roll for the same jump.
    shot.moveTo(enemy->pos + Vec3{1.9f, 0, 0});
    expectRolls(S::AI_BERFA, farOff, {{40, S::AIJUMP}, {80, S::AIJUMP}});
    // A Roll cannot describe this: AI_LORD answers every time and picks one of two states with a
    // single draw. So the set of outcomes over 50 cursors is compared instead.
    std::set<Outcome> guards;
    for (int cursor = 0; cursor < 50; ++cursor) guards.insert(decide(S::AI_LORD, farOff, cursor));
    EXPECT_EQ(guards, (std::set<Outcome>{{kAntiBall, 1}, {S::S_BLOCK, 1}}));
    EXPECT_EQ(enemy->shakeDelay, 0);

    // On the enemy's own side the shot no longer prompts an answer, which leaves only the rolls
    // for getting up.
    shot.teamID = enemy->teamID;
    enemy->wakeFrame = Common::frameCount - 2;
    expectRolls(S::AI_BROCK, {2.2f, 0, 0}, {{20, kCounter}, {30, kCreative}});
    // One frame earlier, at 997 instead of 998, the chance to counter is gone.
    --enemy->wakeFrame;
    expectRolls(S::AI_BROCK, {2.2f, 0, 0}, {{30, kCreative}});
}

TEST_F(Decisions, NoTwoRoutinesDecideAlike) {
    std::map<std::vector<Outcome>, int> seen;
    for (const int routine : kRoutines) {
        std::vector<Outcome> outcomes;
        // Four distances with 200 cursors each give a list of 800 outcomes as the routine's
        // fingerprint.
        for (const float gap : {1.0f, 3.5f, 5.5f, 9.0f})
            for (int cursor = 0; cursor < 200; ++cursor) outcomes.push_back(decide(routine, {gap, 0, 0}, cursor));
        // emplace keeps the first entry when the key exists already, so twin names the routine
        // that decided the same.
        const auto [twin, isNew] = seen.emplace(outcomes, routine);
        EXPECT_TRUE(isNew) << routine << " and " << twin->second;
    }
}

TEST_F(Decisions, OnlyTheOwnerAndTheTargetedPeerDecide) {
    const std::string me = Common::getMyPlayerID();
    const struct {
        std::string owner, target;
        bool decides;
    } cases[] = {{me, "p7", true}, {"p7", me, true}, {"p7", "p8", false}};
    for (const auto& test : cases) {
        enemy->ownerID = test.owner;
        enemy->targetID = test.target;
        // Draws are counted, not states, because a peer that decides may fail every roll and stay
        // in its routine.
        for (const int routine : kRoutines)
            EXPECT_EQ(decide(routine, {1, 0, 0}, 0).draws > 0, test.decides) << routine << " of " << test.owner;
    }
}

TEST_F(Decisions, DependOnTheFightersOwnCursorAndNotOnThisPeers) {
    for (const int routine : kRoutines) {
        for (int cursor = 0; cursor < 50; ++cursor) {
            // The shared cursor is set to two different places around the same decision; it must
            // neither move nor change the outcome.
            Common::setRndID(0);
            const Outcome here = decide(routine, {1.5f, 0, 0}, cursor);
            EXPECT_EQ(Common::rndID, 0);
            Common::setRndID(500 + cursor);
            EXPECT_EQ(decide(routine, {1.5f, 0, 0}, cursor), here);
        }
    }
}

}  // namespace
