#pragma once

#include <gtest/gtest.h>

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"

/// The real loop with a new profile, `Common`, and a character list of two; no director and no screens.
class SmallGame : public testing::Test {
protected:
    static constexpr int kTwoStars = 0;
    static constexpr int kThreeStars = 1;

    SmallGame() {
        openEngine();
        engine::createObject("Common").add<Common>();
        engine::createObject("MapManager").add<MapManager>().charList = {&engine::createObject("charpauline"),
                                                                         &engine::createObject("charraven")};
        runFrames();
        GameUI::loadRecord();
    }

    GameSave& record = GameSave::instance();
};
