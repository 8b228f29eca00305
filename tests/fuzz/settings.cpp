// Reads any bytes as the user's settings file, and asks for the values that the game takes from it.
#include "platform/settings.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "online/servers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() / "fuzz_settings.json";
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before it is loaded.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Only a std::runtime_error counts as a refusal of the file; an exception of another type
    // escapes and ends the run as a failure.
    try {
        engine::loadSettings(file);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const char* group : {"servers.regions", "achievements"}) {
        // The names come from the input itself, and each is read both as text and as a list,
        // whatever its value is.
        for (const std::string& name : engine::settingNames(group)) {
            engine::settingText(std::string(group) + "." + name);
            engine::settingList(std::string(group) + "." + name);
        }
    }
    for (const char* key : {"store.password", "store.salt", "links.game", "adverts.sprite", "gamesService.player"})
        engine::settingText(key);
    engine::settingNumber("adverts.seconds");
    engine::settingInt("adverts.seconds");
    engine::settingFlag("adverts.enabled");
    transferServer();
    localServerFlags();
    return 0;
}
