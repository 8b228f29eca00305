/*
 * Checks that the sound names built for fighters and map zones lead to sounds that exist.
 */
#include <gtest/gtest.h>

#include "core/content/roster.h"
#include "director/game_ui.h"
#include "platform/audio.h"
#include "tools/common/game_run.h"

namespace {

constexpr int kMaps = 30;
constexpr int kMostZones = 5;

// A cue's name is the roster name followed by the cue, as in "charricky" and "death" making
// "charrickydeath".
TEST(Sounds, EveryFighterHasAVoice) {
    openEngine();
    for (const ItemFields& row : rosterRows()) {
        if (!row.isChar) continue;
        for (const char* cue : {"name", "death", "grabbed", "combo", "aircombo", "charge", "gesture", "super"})
            EXPECT_TRUE(engine::findSound(row.name + cue)) << row.name << cue;
    }
}

TEST(Sounds, EveryZoneOfEveryMapHasATune) {
    launchGame();
    for (int map = 1; map <= kMaps; ++map)
        for (int zone = 0; zone < kMostZones; ++zone)
            EXPECT_TRUE(engine::findSound(GameUI::getBGM(map, static_cast<float>(zone)))) << map << ", " << zone;
}

}  // namespace
