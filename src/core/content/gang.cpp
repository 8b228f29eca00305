/*
 * Builds a gang either from a fixed table, by number, or around a single boss, by word. The
 * numbered form checks its range, picks the row and splits each tier's text into a list of words.
 * The other form skips the table and asks Item for the title. The results are copies held by the
 * Gang, so changing one leaves the table as it was.
 */
#include "core/content/gang.h"

#include <stdexcept>

#include "core/content/item.h"
#include "core/text.h"

namespace {

// special, middle and trash hold words with one space between them; boss is a single word and is
// not split. The views point at string literals, which last as long as the program.
struct GangRow {
    std::string_view name, boss, special, middle, trash;
};

// clang-format off
constexpr GangRow kGangs[] = {
    /*  0 */ {"The Punks",            "bvulcrux",    "eagle brown",        "angelica toby",           "ricky"},
    /*  1 */ {"Bash Street Boys",     "brock",       "brock jason",        "shishima jimothy_easy",   "vest"},
    /*  2 */ {"The Big Sallies",      "berfa",       "sphinx pauline",     "angelica clementine",     "sally"},
    /*  3 */ {"Sarecens",             "eagle",       "saberwuuf tom",      "macabre shishima",        "ninja"},
    /*  4 */ {"The Naughty Girls",    "buffy",       "oldben pauline",     "sphinx_easy stella",      "louise"},
    /*  5 */ {"Subway Vigilantes",    "bvulcrux",    "brock jason",        "macabre",                 "ricky simon"},
    /*  6 */ {"Beautypuffs",          "jennifer",    "berfa police",       "clementine stella",       "pauline"},
    /*  7 */ {"The Guardians",        "oldben",      "duberry clementine", "frank_easy angelica",     "police"},
    /*  8 */ {"Roboys",               "hanger",      "jennifer",           "angelica",                "police"},
    /*  9 */ {"Laughing Boys",        "damien",      "berfa",              "simon tom",               "ricky"},
    /* 10 */ {"The Black Hand",       "gou",         "eagle brown",        "macabre shishima",        "jason_easy"},
    /* 11 */ {"Team Maximus",         "frank",       "brock zambarbone",   "julius bishop",           "gillius"},
    /* 12 */ {"The Good Boys",        "duberry",     "julius jimothy",     "toby",                    "clementine pauline"},
    /* 13 */ {"The Alley Cats",       "bearwolf",    "brown brown",        "saberwuuf clementine",    "dindins"},
    /* 14 */ {"The Dealers",          "smith",       "macabre",            "shishima",                "brown fatthug"},
    /* 15 */ {"The Furball Furies",   "lord",        "zambarbone",         "saberwuuf toby",          "bitey"},
    /* 16 */ {"Punch Club",           "abigail",     "duberry",            "toby",                    "jimothy_easy brown"},
    /* 17 */ {"Crusaders",            "nameless",    "abigail",            "duberry_easy clementine", "zambarbone"},
    /* 18 */ {"The Woofers",          "saberwuuf",   "macabre",            "jason",                   "simon cap"},
    /* 19 */ {"The Bro Brothers",     "abigail",     "brock",              "bvulcrux",                "vest jacket"},
    /* 20 */ {"The Police",           "nameless",    "frank",              "oldben angelica",         "police"},
    /* 21 */ {"The Hurricanes",       "sphinx",      "frank",              "eagle duberry_easy",      "mask"},
    /* 22 */ {"Fire Tasters",         "messenger",   "zambarbone",         "jason",                   "bitey"},
    /* 23 */ {"The Builders",         "quillon",     "frank",              "abigail frank_easy",      "paul"},
    /* 24 */ {"The Warriors",         "raven",       "sphinx",             "jimothy oldben",          "simon"},
    /* 25 */ {"The Minions of Death", "envoy",       "bvulcrux",           "messenger saberwuuf",     "zambarbone"},
    /* 26 */ {"The Hooters",          "lord",        "zambarbone",         "eagle macabre",           "tom"},
    /* 27 */ {"The Juggernauts",      "crushinator", "police",             "jennifer hanger",         "bandit"},
    /* 28 */ {"The Posse",            "envoy",       "crushinator",        "gou bearwolf",            "dindins"},
    /* 29 */ {"The Alliance",         "jacob",       "frank",              "oldben duberry_easy",     "gillius"},
    /* 30 */ {"Satan Allstars",       "raven",       "gou",                "bearwolf nameless",       "oldben bitey"},
    /* 31 */ {"Gladiators",           "quillon",     "brock",              "abigail frank",           "bvulcrux fatthug"},
    /* 32 */ {"The Moon Runners",     "shmeenis",    "lord",               "brock damien",            "brown"},
};
// clang-format on

}  // namespace

// The number is the row's position in the table, so inserting or moving a row renumbers the gangs
// after it. Gang 5, for example, gets the boss bvulcrux, the specials brock and jason, macabre in
// the middle tier, and ricky and simon as trash.
Gang::Gang(int newGangID) : gangID(newGangID) {
    // Has to come before the table is indexed. std::ssize gives a signed count, so a negative
    // number is compared as negative and caught by the first test; 32 passes and 33 throws.
    if (gangID < 0 || gangID >= std::ssize(kGangs)) {
        throw std::out_of_range("There is no gang number " + std::to_string(gangID));
    }
    const GangRow& row = kGangs[gangID];
    name = row.name;
    bossName = row.boss;
    // Copies bossName, so it has to stay below the line that sets it.
    bossList = {bossName};
    specialList = splitText(row.special, ' ');
    midList = splitText(row.middle, ' ');
    trashList = splitText(row.trash, ' ');
}

// For "eagle" the title is the display name of the Item "chareagle", already translated by Item.
// The special, middle and trash lists stay empty. gangID keeps its default of 10, which is also
// the number of a row in the table, so it does not tell the two kinds of gang apart.
Gang::Gang(const std::string& charName)
    : name(Item("char" + charName).displayName), bossList{charName}, bossName(charName) {}
