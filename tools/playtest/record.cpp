#include <CLI/CLI.hpp>
#include <fstream>

#include "director/game_ui.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "saves/game_save.h"
#include "saves/quiremark.h"
#include "saves/vaultkeep.h"
#include "tools/common/temp_folder.h"
#include "tools/playtest/command.h"

namespace {

GameSave decodeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path)) throw std::runtime_error("Cannot read " + path);
    const auto record = GameSave::FromBytes(std::string(std::istreambuf_iterator<char>(file), {}));
    if (!record) throw std::runtime_error(path + " is not a record");
    return *record;
}

/// Takes the record through the encrypted store and the disk, as a transfer followed by a restart would.
GameSave saveAndLoad(const GameSave& incoming) {
    GameSave& record = GameSave::instance();
    record = incoming;
    record.repair();
    GameUI::saveRecord();
    engine::flushPreferences();

    engine::reloadPreferences();
    Quiremark::OverwriteLocalSaveFile(engine::preferenceText("data"));
    // A load never touches these two; everything else has to come back from the disk.
    record = {.btnLayoutID = record.btnLayoutID, .btnScale = record.btnScale};
    GameUI::loadRecord();
    return record;
}

void encodeFile(const GameSave& record, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << record.ToBytes() << std::flush)) throw std::runtime_error("Cannot write " + path);
}

}  // namespace

std::function<Report()> recordCommand(CLI::App& arguments) {
    const CLI::Option* in = arguments.add_option("IN", "A serialised record")->required();
    const CLI::Option* out = arguments.add_option("OUT", "Where to write it")->required();
    return [in, out] {
        const TempFolder profile;
        engine::openServices(profile.path(), "");
        // As the game does on start-up, so that the stores never fall back and complain on every entry.
        const std::string password = engine::settingText("store.password"), salt = engine::settingText("store.salt");
        Vaultkeep::Initialize(password, salt);
        IVaultkeep::Initialize(password, salt);
        encodeFile(saveAndLoad(decodeFile(in->as<std::string>())), out->as<std::string>());
        return Report{.outcome = "ok", .reachedGoal = true};
    };
}
