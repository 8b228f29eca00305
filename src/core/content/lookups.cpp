/*
 * Turns numeric ids for maps, outfits, weapons, gang levels and difficulties into names,
 * resources, music tracks and display flags. The data sits in constant tables where a row's
 * position is its id, so each lookup goes through findRow for the range check and then picks its
 * own fallback when no row matches. The campaign map is the exception: its name follows the
 * stageID held by the object, and its music follows a bound number passed in by the caller. Map,
 * outfit and weapon texts are translated at each call, while resources, music tracks and
 * difficulty names are returned as stored.
 */
#include <cmath>

#include "director/game_ui.h"
#include "platform/localisation.h"

namespace {

// These two names keep the boolean column of kMaps readable; is2dMap returns the value unchanged,
// so kSideView has to stay true.
constexpr bool kSideView = true;
constexpr bool kDepthView = false;
// Stands in when a map id has no row or a bound number lies outside the campaign zones. It does
// not replace a music field that is present but empty: such a row is returned as it is.
constexpr const char* kDefaultMusic = "bgmtheme";

// A row has no id field: its position in kMaps, counted from 1, is the id. Inserting or moving a
// row therefore renumbers the maps after it, and the map numbers written into kStages in
// mission.cpp would then point at other maps. New rows belong at the end; the numbers in the row
// comments are for readers and are not checked.
struct MapRow {
    // Source text for engine::translate, not a key for the map. "Night Life", "The Pawn Pub" and
    // "Highway Truck" each occur in two rows with different resources, so only the id tells those
    // maps apart.
    const char* name;
    const char* resource;
    const char* music;
    // This flag alone decides what is2dMap answers. The resource name is no guide: rows 13 and 14
    // have resources ending in "2d" and still hold kDepthView.
    bool isSideView;
    // Handed out by getMapVal. The rows range from 0.8 to 3.0, and 1 is also the answer for an id
    // without a row.
    float factor;
};

// Zones are numbered from 1 by position, like maps, but in a numbering of their own: zone 1 is
// "The Station", which is map 18 in kMaps. Name and music share a row so that getMapName and
// getBGM agree on a zone when they are given the same number.
struct CampaignZone {
    const char* name;
    const char* music;
};

// One table serves two numberings. getWeaponDescription counts from 0 and getGangReward counts
// from 1, so gang level 3 is rewarded with "Bomb", whose description is found under weapon id 2.
// Reordering the rows changes the weapon ids and the order of the rewards together.
struct WeaponRow {
    const char* name;
    const char* description;
};

// clang-format off
constexpr MapRow kMaps[] = {
    /*  1 */ {"",                   "rookwynecampaign",    "",             kDepthView, 1.0f},
    /*  2 */ {"Night Life",         "rookwynenightlife",   "bgmnightlife", kDepthView, 1.0f},
    /*  3 */ {"The Ring",           "rookwynering",        "bgmring",      kDepthView, 1.0f},
    /*  4 */ {"The Garage",         "rookwynegarage",      "bgmring",      kDepthView, 1.0f},
    /*  5 */ {"Old Bridge",         "rookwynehongkong",    "bgmhk",        kSideView,  1.0f},
    /*  6 */ {"Vozozarer Fair",     "rookwynebearadise2d", "bgmbearadise", kSideView,  0.8f},
    /*  7 */ {"Macdoogle's",        "rookwynemcdonalds",   "bgmbearadise", kDepthView, 1.2f},
    /*  8 */ {"The Pawn Pub",       "rookwynepub",         "bgmfootball",  kDepthView, 1.2f},
    /*  9 */ {"Football Pitch",     "rookwynefootball",    "bgmfootball",  kDepthView, 1.0f},
    /* 10 */ {"The Store",          "rookwynestore",       "bgmtheme",     kDepthView, 1.2f},
    /* 11 */ {"Bank Street",        "rookwynestreet",      "bgmtheme",     kDepthView, 1.2f},
    /* 12 */ {"Bank Rooftop",       "rookwyneroof",        "bgmtheme",     kDepthView, 1.0f},
    /* 13 */ {"Fight Club",         "rookwynering2d",      "bgmring",      kDepthView, 0.8f},
    /* 14 */ {"Garage Sparring",    "rookwynegarage2d",    "bgmring",      kDepthView, 0.8f},
    /* 15 */ {"The Mall",           "rookwynemall",        "bgmbearadise", kSideView,  0.8f},
    /* 16 */ {"Star Blocks Coffee", "rookwynemall2d",      "bgmbearadise", kSideView,  1.0f},
    /* 17 */ {"Highway Truck",      "rookwynehighway",     "bgmhk",        kSideView,  1.0f},
    /* 18 */ {"The Station",        "rookwynestation",     "bgmtheme",     kDepthView, 1.0f},
    /* 19 */ {"The Subway",         "rookwynesubway",      "bgmnightlife", kDepthView, 1.0f},
    /* 20 */ {"The Train",          "rookwynetrain",       "bgmhk",        kDepthView, 1.0f},
    /* 21 */ {"The Office",         "rookwyneoffice",      "bgmcasino",    kDepthView, 1.0f},
    /* 22 */ {"Shopping Showdown",  "rookwynemall1v1",     "bgmbearadise", kSideView,  1.0f},
    /* 23 */ {"The Casino",         "rookwynecasino",      "bgmcasino",    kDepthView, 3.0f},
    /* 24 */ {"The Playground",     "rookwynebearadise",   "bgmbearadise", kDepthView, 1.0f},
    /* 25 */ {"Training",           "rookwynetraining",    "bgmtraining",  kDepthView, 1.0f},
    /* 26 */ {"Mountains",          "rookwynemountain",    "bgmring",      kSideView,  1.0f},
    /* 27 */ {"Night Life",         "rookwynenightlife2d", "bgmring",      kSideView,  1.0f},
    /* 28 */ {"The Pawn Pub",       "rookwynepub2d",       "bgmtheme",     kSideView,  1.0f},
    /* 29 */ {"The turf",           "rookwynemountain2",   "bgmring",      kSideView,  1.0f},
    /* 30 */ {"Highway Truck",      "rookwynehighway2",    "bgmtheme",     kSideView,  1.0f},
};

/// The campaign map takes its name and its music from these.
constexpr CampaignZone kCampaignZones[] = {
    {"The Station", "bgmtheme"},
    {"The Subway",  "bgmnightlife"},
    {"The Train",   "bgmhk"},
    {"The Base",    "bgmtheme"},
    {"The Office",  "bgmcasino"},
};

/// Each gang level is rewarded with the next weapon.
constexpr WeaponRow kWeapons[] = {
    {"Chopper",         "The legendary chopper"},
    {"Pipe",            "Long distance wacking enjoyment"},
    {"Bomb",            "Bring out the big booms"},
    {"Burger",          "Macdoogles 100% Black Angus beef"},
    {"Scooter",         "VROOM! the deadly scooter!"},
    {"Dog",             "Unleash your pup"},
    {"Tommy Gun",       "Tommy gun"},
    {"Petrol Bomb",     "Home made petrol bomb"},
    {"Invincibility",   "20 second Invincibility"},
    {"Cannon",          "Auto targetting cannon"},
    {"Rocket Launcher", "Close range rocket launcher"},
    {"Tank",            "Get inside a tank!"},
};
// clang-format on

constexpr const char* kOutfitNames[] = {"Blue Vest",   "Green Vest",  "Puffer Jacket", "Red Vest", "Tuxedo",
                                        "Yellow Vest", "Beard",       "Black Cap",     "Blue Cap", "Crown",
                                        "Goggles",     "Guy Mask",    "Halo",          "Smiley",   "Heart Glasses",
                                        "Santa Hat",   "Sun Glasses", "Top Hat"};

// Difficulties count from 1, so "NORMAL" is 1 and "DEATH" is 5, and 0 has no name.
constexpr const char* kDifficultyNames[] = {"NORMAL", "HARD", "VERY HARD", "GAMER", "DEATH"};

/// The row with this id in a table whose ids start at `firstID`, or null.
template <class Row, int Count>
const Row* findRow(const Row (&table)[Count], int firstID, int id) {
    // The range check comes before the subtraction is used as an index, so negative and too large
    // ids give null instead of reading outside the table. Count is deduced from the array, which
    // means an added row is reachable without changing a limit. With firstID 1 and the 30 maps, id
    // 30 gives index 29 and id 31 gives null; with firstID 0 and the 18 outfits, id 17 is the last
    // valid one. The pointer refers to a constant table, so callers neither free it nor need to
    // copy the row.
    return id >= firstID && id < firstID + Count ? &table[id - firstID] : nullptr;
}

}  // namespace

// Known maps answer from their row. An id above the table counts as side view, while zero and
// negative ids do not: 31 gives true, 0 gives false. Adding a map with depth therefore needs a row
// here, or it is treated as side view.
bool GameUI::is2dMap(int mapID) {
    const MapRow* map = findRow(kMaps, 1, mapID);
    return map ? map->isSideView : mapID > 0;
}

// Returns the bare resource name from the table, or an empty string for an id without a row. There
// is no branch for kCampaignMap here, unlike in getMapName and getBGM.
std::string GameUI::getMapURL(int mapID) {
    const MapRow* map = findRow(kMaps, 1, mapID);
    return map ? map->resource : "";
}

std::string GameUI::getMapName(int mapID) {
    // The campaign map is one map with several zones, so its name depends on the stageID of this
    // object and not on the argument alone. The check has to come before the kMaps lookup, which
    // knows nothing of zones. With stageID 2 the name is the translation of "The Subway"; outside
    // 1 to 5 it is empty.
    if (mapID == kCampaignMap) {
        const CampaignZone* zone = findRow(kCampaignZones, 1, stageID);
        return zone ? engine::translate(zone->name) : "";
    }
    const MapRow* map = findRow(kMaps, 1, mapID);
    return map ? engine::translate(map->name) : "";
}

// For the campaign map boundID selects the zone, independently of the stageID that getMapName
// uses; for other maps it is ignored.
std::string GameUI::getBGM(int mapID, float boundID) {
    if (mapID == kCampaignMap) {
        // The bound is a float, so the limits are tested before the conversion to int. With five
        // zones the accepted range is 1 up to but not including 6, which keeps fractions such as
        // 5.9 inside the last zone. NaN fails both comparisons and ends up with the default music,
        // so the cast below never sees it.
        const bool inZone = boundID >= 1 && boundID < std::size(kCampaignZones) + 1.0f;
        // The cast drops the fraction and the subtraction turns the zone number into an index: 3.7
        // becomes zone 3, index 2, and plays "bgmhk".
        return inZone ? kCampaignZones[static_cast<int>(boundID) - 1].music : kDefaultMusic;
    }
    const MapRow* map = findRow(kMaps, 1, mapID);
    return map ? map->music : kDefaultMusic;
}

// Falls back to the neutral 1, so an id without a row leaves a multiplied value as it was. Map 23
// gives 3.0 and map 31 gives 1.
float GameUI::getMapVal(int mapID) {
    const MapRow* map = findRow(kMaps, 1, mapID);
    return map ? map->factor : 1;
}

std::string GameUI::getMapDescription(int) {
    return "";
}

// Outfits count from 0, so 0 is a real outfit, "Blue Vest". The -1 that a Mission starts with in
// its outfitID has no row and gives an empty name.
std::string GameUI::getOutfitName(int outfitID) {
    const auto* name = findRow(kOutfitNames, 0, outfitID);
    // The rows of this table are plain string pointers, so findRow returns a pointer to a pointer;
    // it is tested for null first and then dereferenced once to reach the text.
    return name ? engine::translate(*name) : "";
}

std::string GameUI::getWeaponDescription(int weaponID) {
    const WeaponRow* weapon = findRow(kWeapons, 0, weaponID);
    return weapon ? engine::translate(weapon->description) : "";
}

// Level 1 earns the first weapon and level 12 the last, "Tank". Level 0 and levels past the table
// return an empty string, which callers can read as no reward.
std::string GameUI::getGangReward(int lv) {
    const WeaponRow* weapon = findRow(kWeapons, 1, lv);
    return weapon ? engine::translate(weapon->name) : "";
}

// Returns the English text as stored, without the call to engine::translate that the outfit and
// weapon lookups make, so a caller that wants it in the current language has to translate it.
// Numbers outside 1 to 5 give an empty string.
std::string GameUI::getDiffName(int diff) {
    const auto* name = findRow(kDifficultyNames, 1, diff);
    return name ? *name : "";
}
