#include <algorithm>
#include <map>

#include "tests/stages/fixture.h"

namespace {

// Where the street's side of the first street's fence stands; the gym's yard lies behind it.
constexpr float kFence = 3.2f;
constexpr Vec3 kOnTheStreet{-146, 0, -2}, kBehindTheFence{-146, 0, 6};

/// The first street once its opening has walked the player out, with the player placed where the test wants it.
Player& openFirstStreet(Vec3 place) {
    openStage(1);
    MapManager::spawnMap();
    Player& me = joinPlayer({-154, 0, 2});
    runSteps(5);
    EXPECT_GT(stepsUntil([] { return Common::frameCount > GameUI::freezePlayerFrame; }, 600), 0);
    me.moveTo(place);
    me.hp = me.maxHP = 1e5f;
    return me;
}

std::vector<Player*> awakeFoes() {
    std::vector<Player*> found;
    for (Player* foe : opponents())
        if (foe->teamID != 1 && foe->hp > 0 && !foe->isIdle) found.push_back(foe);
    return found;
}

bool standsAtTheFenceAfter(const Player& foe, const GameObj& target) {
    return foe.targetObj.get() == &target && foe.pos.z > kFence - 0.5f;
}

// Foes who chose a partner behind the fence, who had not been hurt for long, used to push at the fence for the rest
// of the stage, their walk clips playing on the spot, while the player stood on the street within their reach.
TEST(OutOfReach, FoesGiveUpATargetBehindAFenceAndComeForThePlayer) {
    Player& me = openFirstStreet(kOnTheStreet);
    Player& partner = joinPartner("charpaul", kBehindTheFence);
    partner.hp = partner.maxHP = 1e5f;
    struct Watch {
        int since = -1, longest = 0;
        bool cameAfter = false;
    };
    std::map<Player*, Watch> watched;
    for (int step = 0; step < 2400; ++step, runSteps()) {
        for (Player* foe : awakeFoes()) {
            Watch& watch = watched[foe];
            if (standsAtTheFenceAfter(*foe, partner)) {
                if (watch.since < 0) watch.since = step;
                watch.longest = std::max(watch.longest, step - watch.since);
                continue;
            }
            if (watch.longest > 0 && foe->targetObj.get() == &me)
                watch.cameAfter |= Common::getDist3(foe->pos, me.pos) < foe->item->aiAttackRange.x + 1;
            watch.since = -1;
        }
    }
    std::erase_if(watched, [](const auto& entry) { return entry.second.longest == 0; });
    ASSERT_GE(watched.size(), 2u) << "the fixture no longer strands the street's foes at the fence";
    for (const auto& [foe, watch] : watched) {
        EXPECT_LT(watch.longest, 600) << foe->objectID << " pushed at the fence for that many steps on end";
        EXPECT_TRUE(watch.cameAfter) << foe->objectID << " never came for the player";
    }
    EXPECT_GT(partner.pos.z, kFence) << "the partner stays behind the fence throughout";
}

// With nobody else to go for, a foe keeps at the one it cannot reach rather than wandering off.
TEST(OutOfReach, AFoeWithNobodyElseToGoForKeepsItsTarget) {
    Player& me = openFirstStreet(kBehindTheFence);
    ASSERT_GE(stepsUntil(
                  [&] {
                      const std::vector<Player*> foes = awakeFoes();
                      return !foes.empty() &&
                             std::ranges::all_of(foes, [&](Player* foe) { return standsAtTheFenceAfter(*foe, me); });
                  },
                  1200),
              0);
    const std::vector<Player*> foes = awakeFoes();
    EXPECT_EQ(
        stepsUntil([&] { return !std::ranges::all_of(foes, [&](Player* foe) { return foe->targetObj.get() == &me; }); },
                   1200),
        -1);
}

// On the open street nobody's walk is held back for long. Foes who keep their distance often walk into the kerb or the
// fence at their backs, and a partner into the foes it goes round; none of them gives a target up for that.
TEST(OutOfReach, NobodyGivesUpATargetOnTheOpenStreet) {
    openFirstStreet(kOnTheStreet);
    Player& partner = joinPartner("charpaul", kOnTheStreet + Vec3{-3, 0, 1});
    partner.hp = partner.maxHP = 1e5f;
    for (int step = 0; step < 3600; ++step, runSteps()) {
        for (GameObj& obj : MapManager::objectMap) {
            const Player* fighter = obj.as<Player>();
            ASSERT_FALSE(fighter && fighter->aiPassOver)
                << fighter->objectID << " gave up " << fighter->aiPassOver->objectID;
        }
    }
}

}  // namespace
