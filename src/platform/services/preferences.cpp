#include "platform/preferences.h"

#include <optional>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/services/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Preferences {
    fs::path file = fs::path(profileFolder()) / "preferences.json";
    json values = json::object();
    bool changed = false;
    bool mustSetAside = false;  // an unreadable file is still in the way
    fs::path keptAs;            // where the unreadable file goes, or went
    std::string lastFailure;
};

std::optional<Preferences> loaded;

fs::path freeAsideName(const fs::path& file) {
    fs::path aside = file.string() + ".unreadable";
    for (int copy = 2; fs::exists(aside); ++copy) aside = file.string() + ".unreadable" + std::to_string(copy);
    return aside;
}

void setAside(Preferences& preferences) {
    if (fs::exists(preferences.keptAs)) preferences.keptAs = freeAsideName(preferences.file);
    if (fs::exists(preferences.file)) {
        fs::rename(preferences.file, preferences.keptAs);
        report("The unreadable preferences are kept as " + preferences.keptAs.string());
    }
    preferences.mustSetAside = false;
}

void unreadable(Preferences& preferences, const std::string& reason) {
    report("Cannot read " + preferences.file.string() + ": " + reason);
    preferences.mustSetAside = preferences.changed = true;
    preferences.keptAs = freeAsideName(preferences.file);
}

void read(Preferences& preferences) {
    try {
        if (!fs::exists(preferences.file)) return;
        json values = readJsonFile(preferences.file);
        if (!values.is_object()) throw std::runtime_error("it holds no JSON object");
        preferences.values = std::move(values);
    } catch (const JsonError& fault) {
        unreadable(preferences, fault.reason());
    } catch (const std::exception& fault) {
        unreadable(preferences, fault.what());
    }
}

Preferences& current() {
    if (!loaded) read(loaded.emplace());
    return *loaded;
}

void store(const std::string& key, json value) {
    json& slot = current().values[key];
    if (slot == value) return;
    slot = std::move(value);
    current().changed = true;
}

}  // namespace

std::string preferenceText(const std::string& key, const std::string& fallback) {
    const auto found = current().values.find(key);
    return found != current().values.end() && found->is_string() ? found->get<std::string>() : fallback;
}

int preferenceInt(const std::string& key, int fallback) {
    const auto found = current().values.find(key);
    return found != current().values.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

std::string preferenceJson(const std::string& key) {
    const auto found = current().values.find(key);
    return found != current().values.end() ? found->dump(-1, ' ', false, json::error_handler_t::replace) : "";
}

bool hasPreference(const std::string& key) {
    return current().values.contains(key);
}

void setPreference(const std::string& key, const std::string& value) {
    store(key, value);
}

void setPreference(const std::string& key, int value) {
    store(key, value);
}

void removePreference(const std::string& key) {
    if (current().values.erase(key) > 0) current().changed = true;
}

void removeAllPreferences() {
    current().values.clear();
    current().changed = true;
}

void flushPreferences() {
    if (!loaded || !loaded->changed) return;
    try {
        if (loaded->mustSetAside) setAside(*loaded);
        replaceFile(loaded->file, loaded->values.dump(1, ' ', false, json::error_handler_t::replace) + "\n");
        loaded->changed = false;
        loaded->lastFailure.clear();
    } catch (const std::system_error& fault) {
        // The write is tried again every frame, but the user need hear of it only once.
        if (loaded->lastFailure != fault.what()) report(std::string("Cannot save the preferences: ") + fault.what());
        loaded->lastFailure = fault.what();
    }
}

std::string unreadablePreferencesKeptAs() {
    return current().keptAs.string();
}

std::string preferencesFile() {
    return current().file.string();
}

void reloadPreferences() {
    loaded.reset();
}

}  // namespace engine
