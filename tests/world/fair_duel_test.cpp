/*
 * Shows DuelWatch one scene at a time and checks that it calls a duel only when a single boss is
 * the one foe awake; sleepers and the bot's own team do not count.
 */
#include <gtest/gtest.h>

#include "tools/common/bot/fair_play.h"

namespace {

using Pose = Sighting::Pose;

constexpr int kBot = 1, kBosses = 20;

Sighting fighter(std::uintptr_t id, int team, Pose pose, bool isBoss = false) {
    return {.id = id, .team = team, .pose = pose, .isBoss = isBoss};
}

// Its id differs from the 8 that the cases give to whoever stands beside the boss.
Sighting boss(Pose pose) {
    return fighter(7, kBosses, pose, true);
}

}  // namespace

TEST(FairDuel, IsOneAwakeBossAloneOnScreen) {
    const Self me{.team = kBot};
    struct Case {
        const char* what;
        std::vector<Sighting> things;
        bool isDuel;
    };
    const Case cases[] = {
        {"a boss alone", {boss(Pose::Other)}, true},
        {"a boss and a sleeper", {boss(Pose::Other), fighter(8, kBosses, Pose::Asleep)}, true},
        {"a boss and a friend", {boss(Pose::Other), fighter(8, kBot, Pose::Other)}, true},
        {"a boss and his guard", {boss(Pose::Other), fighter(8, kBosses, Pose::Other)}, false},
        {"one foe who is no boss", {fighter(8, kBosses, Pose::Other)}, false},
        {"nobody", {}, false},
    };
    for (const Case& c : cases) {
        // A new watch for each case keeps one scene's verdict out of the next.
        DuelWatch duel;
        duel.watch(me, {.things = c.things});
        EXPECT_EQ(duel.isOn, c.isDuel) << c.what;
    }
}
