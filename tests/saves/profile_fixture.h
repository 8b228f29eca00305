#pragma once

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "saves/game_save.h"
#include "saves/quiremark.h"
#include "tools/common/temp_folder.h"

/// An empty profile, with no game running.
class EmptyProfile : public testing::Test {
protected:
    EmptyProfile() {
        engine::setLogEnabled(false);
        engine::openServices(folder.path(), "");
    }

    /// Forgets all that has not reached the disk, as the end of the process would.
    static void restart() {
        engine::flushPreferences();
        engine::reloadPreferences();
        Quiremark::OverwriteLocalSaveFile(engine::preferenceText("data"));
        GameSave::instance() = {};
    }

    TempFolder folder;
    GameSave& record = GameSave::instance();
};
