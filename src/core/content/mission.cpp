/*
 * Builds a campaign stage from its number. The constant table holds one row per stage, and the
 * Mission constructor copies the matching row into itself through applyRow, then derives what the
 * row does not state: the boss, the reward, whether it is a duel and a name where the title is
 * empty. Those later steps depend on one another, because the boss is read from the front of the
 * opponent list before a rumble moves him to the back. Texts are translated while the object is
 * being built, so a finished Mission keeps them as plain strings.
 */
#include "core/content/mission.h"

#include <algorithm>

#include "core/text.h"
#include "platform/localisation.h"

namespace {

// A stage has exactly one mode, which applyRow spreads over three booleans of Mission. At most one
// of them is set, and Plain leaves all three false.
enum Mode { Plain, Mob, FreeForAll, Rumble };

// A row's position, counted from 1, is its stage number, so inserting a row shifts the later
// stages along with their rewards. The string views point at literals, which live as long as the
// program, and so need no owner. intro and end default to empty, which lets a row stop after its
// opponents.
struct StageRow {
    std::string_view title;  // the boss's name where empty
    // Counts from 1 like the rows of kMaps in lookups.cpp: stage 7, "HIGHWAY MEN", uses 30, the
    // second "Highway Truck".
    int mapID;
    Mode mode;
    // Runs from 1 to 5 over the table and does not rise steadily: stage 36 has 5 and stage 37 has
    // 3.5.
    float diff;
    // Words separated by one space, since applyRow splits on that character. A word may repeat to
    // bring in several of a kind, as in "smith brown brown brown". The words leave out the "char"
    // prefix that the names in the roster carry. The first word matters most, because the
    // constructor takes the boss from it.
    std::string_view opponents;  // boss first
    std::string_view intro = {};
    std::string_view end = {};
};

// clang-format off
constexpr StageRow kStages[] = {
    /*  1 */ {"THE PUNKS", 1, Mob, 1, "bvulcrux paul sally ricky"},
    /*  2 */ {"THE SUBWAY BOYS", 1, Mob, 1, "brock simon ricky paul"},
    /*  3 */ {"THE CHEEKY GIRLS", 1, Mob, 1, "berfa pauline louise sally"},
    /*  4 */ {"THE WARRIORS", 1, Mob, 1, "eagle macabre tom dick"},
    /*  5 */ {"THE DEALERS", 1, Mob, 1, "smith brown brown brown"},
    /*  6 */ {"THE CHEEKY GIRLS", 5, Plain, 2, "shishima angelica clementine"},
    /*  7 */ {"HIGHWAY MEN", 30, Mob, 1, "messenger ninja ninja macabre ninja brown sally dick ninja dick dick"},
    /*  8 */ {"DAMIENS MOB", 2, Mob, 1.2f, "damien mask pauline macabre mask brown sally jacket jacket cap cap"},
    /*  9 */ {"", 29, Plain, 1, "hanger", "Well well theres a new boy in town", "I HATE YOU!"},
    /* 10 */ {"THE SHADOW GANG", 10, Mob, 1, "abigail brock shishima"},
    /* 11 */ {"THE BRO BROTHERS", 16, Plain, 2, "quillon fatthug cap cap"},
    /* 12 */ {"HOOLIGANS", 9, FreeForAll, 2, "jason vest ricky jacket mask zambarbone"},
    /* 13 */ {"THE PUB FIGHTER", 28, Plain, 2.2f, "duberry", "OK lets see what you've got"},
    /* 14 */ {"THE ROYAL RUCKUSS", 3, Rumble, 1,
              "julius jennifer shishima zambarbone toby angelica pauline hanger quillon gillius"},
    /* 15 */ {"THE BIG SALLIES", 7, Mob, 2,
              "berfa pauline pauline brown sphinx clementine sally sally brown clementine pauline"},
    /* 16 */ {"TECHY SHOWDOWN", 5, Plain, 3, "jennifer hanger angelica"},
    /* 17 */ {"PUB BIG BOSH", 8, FreeForAll, 3,
              "messenger frank duberry clementine bvulcrux fatthug jacket gillius sphinx"},
    /* 18 */ {"BEAR A GRUDGE", 6, Plain, 2, "bearwolf", "BEAR SMELLS HONEY"},
    /* 19 */ {"THE BEAUTYPUFF GIRLS", 22, Plain, 2.5f, "angelica clementine sally"},
    /* 20 */ {"THE WOOFERS", 12, Mob, 2.7f,
              "saberwuuf bitey dindins bitey bandit bitey bvulcrux tom dindins bandit dindins dindins bitey"},
    /* 21 */ {"SPHINX SHOWDOWN", 29, Plain, 3, "sphinx toby berfa"},
    /* 22 */ {"THE ENVOY OF DEATH", 27, Plain, 4, "envoy", "WOOO~~ I BRING A MESSAGE FROM THE DARK GOD"},
    /* 23 */ {"", 17, Plain, 2, "eagle eagle"},
    /* 24 */ {"THE MOB", 11, Mob, 3, "smith brock brown pauline pauline ricky ricky cap cap macabre eagle brown brown"},
    /* 25 */ {"", 14, Plain, 3.5f, "abigail", "GRRRR"},
    /* 26 */ {"THE HIGH FLYERS", 12, Mob, 3,
              "frank pauline ricky julius duberry clementine ricky pauline pauline toby ricky"},
    /* 27 */ {"CRUSHINATOR", 6, Plain, 3, "crushinator hanger"},
    /* 28 */ {"MACDOOGLES PARTY", 7, FreeForAll, 3, "stella quillon sphinx crushinator jennifer berfa damien"},
    /* 29 */ {"GOU", 27, Plain, 3, "gou macabre eagle"},
    /* 30 */ {"THE BOY BREAKER", 26, Plain, 3, "nameless", "LET ME CLEANSE YOU OF EVIL"},
    /* 31 */ {"SUBWAY MOB", 19, Mob, 3, "brock brock brown duberry vest vest mask mask mask jason"},
    /* 32 */ {"CITY STOMPERS", 11, Mob, 3.5f,
              "crushinator hanger jennifer police police bandit bandit hanger angelica bandit jennifer bandit hanger"},
    /* 33 */ {"THE BEASTIE BOYS", 9, Plain, 3.3f, "bearwolf brock quillon"},
    /* 34 */ {"JON JACOB", 5, Plain, 4, "jacob bearwolf"},
    /* 35 */ {"JUGGERNAUTS SHOWDOWN", 12, FreeForAll, 5, "hanger crushinator abigail bearwolf envoy"},
    /* 36 */ {"OLD BEN", 28, Plain, 5, "oldben jacob"},
    /* 37 */ {"LORD OF THE OWLS", 6, Plain, 3.5f, "lord bearwolf"},
    /* 38 */ {"MARATHON RUMBLE", 3, Rumble, 4.3f,
              "envoy duberry messenger hanger quillon pauline bvulcrux damien buffy jacob stella sphinx crushinator police berfa"},
    /* 39 */ {"MINIONS OF DEATH", 27, Plain, 4.7f, "buffy messenger"},
    /* 40 */ {"THE RISEN", 29, Plain, 5, "raven", "SO YOU'VE COME TO CHALLENGE ME BOY?"},
    /* 41 */ {"SUPREME LEADER SHMEENIS", 23, Mob, 4.4f, "smith brown pauline paul jacket jacket jacket"},
};
// clang-format on

constexpr int kLastStage = std::size(kStages);

// Overwrites the defaults of an already initialised Mission and leaves alone the fields a row has
// no say in, such as outfitID, areaID, reward and isBeat. The boss, is1V1 and the fallback name
// are set by the constructor afterwards, as they depend on the list filled in here.
void applyRow(Mission& mission, const StageRow& row) {
    mission.name = engine::translate(row.title);
    mission.mapID = row.mapID;
    mission.isMob = row.mode == Mob;
    mission.isFFA = row.mode == FreeForAll;
    mission.isRumble = row.mode == Rumble;
    mission.diff = row.diff;
    // Replaces the default single entry "empty" with the stage's opponents in table order, so the
    // boss is at the front when this returns.
    mission.charList = splitText(row.opponents, ' ');
    mission.introMsg = engine::translate(row.intro);
    mission.endMsg = engine::translate(row.end);
}

}  // namespace

// The reward grows by 5 per stage from a base of 100: stage 1 pays 105 and stage 40 pays 300. The
// product is formed as long long, so a very large stage number cannot overflow int during the
// multiplication. The formula uses the number as passed in, not the clamped one: stage 0 shows the
// first stage but has a reward of 100.
Mission::Mission(int stageID) : reward(static_cast<int>(stageID * 5LL + 100)) {
    // Numbers below 1 are clamped to the first row, while numbers past the last skip the table and
    // keep the defaults from the class. Stage 42 thus stays at map 1 with difficulty 3 and the
    // single opponent "empty". Passing *this is fine at this point because the members are
    // initialised before the constructor body runs.
    if (stageID <= kLastStage) applyRow(*this, kStages[std::max(stageID, 1) - 1]);
    // Has to run before the swap for rumbles below, while the boss is still at the front. front()
    // needs a list that is not empty; the default entry "empty" provides that when no row was
    // applied.
    bossName = bossMapName = charList.front();
    if (stageID == kLastStage) {
        // The last boss is placed by the map, so he is not among the opponents.
        bossName = bossMapName = "shmeenis";
        // Replaces the 305 that the formula gives for stage 41.
        reward = 50;
    }
    // Counts the listed opponents only. Stage 9 with "hanger" alone is a duel, stage 23 with
    // "eagle eagle" is not, and a number past the last stage is one because of the single default
    // entry.
    is1V1 = charList.size() == 1;
    // Exchanges the first and last opponents and leaves those between in place. In stage 14
    // "gillius" moves to the front and "julius" to the back, while bossName, copied earlier, still
    // says "julius".
    if (isRumble) std::swap(charList.front(), charList.back());
    // Covers rows without a title: stage 9 takes its name from "hanger", upper-cased and then
    // translated. Standing after the last-stage block, it would use the replaced boss if that
    // stage ever lost its title.
    if (name.empty()) name = engine::translate(upperCase(bossName));
}
