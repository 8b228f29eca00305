// Reads any bytes as the preferences file of a profile, and plays the start of a game on it: the record is loaded from
// it, read, changed and written back. Seed it with a real profile's preferences.json.
#include "platform/preferences.h"

#include <filesystem>
#include <fstream>

#include "director/game_ui.h"
#include "platform/log.h"
#include "tools/common/game_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    launchGame();
    engine::setLogEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = engine::preferencesFile();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::reloadPreferences();
    GameUI::loadRecord();
    engine::preferenceText("Transfercode");
    engine::preferenceInt("Transferid");
    GameUI::saveRecord();
    engine::flushPreferences();
    // A file that could not be read is kept aside, and the kept ones would pile up.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        std::filesystem::remove_all(entry);
    return 0;
}
