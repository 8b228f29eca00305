#include "platform/preferences.h"

#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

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
    /// Of a damaged file, the text entry that it was cut inside, as far as it went.
    std::string cutKey, cutText;
};

std::optional<Preferences> loaded;

/// A write that goes on beside the loop, and what it failed of (nothing when it did not).
struct Writing {
    std::future<std::string> failure;
    /// A copy of the process that fork made has no thread to wait for.
    pid_t writer = ::getpid();
};
std::optional<Writing> writing;

std::string writeFile(const fs::path& file, const std::string& bytes) {
    try {
        replaceFile(file, bytes);
        return {};
    } catch (const std::system_error& fault) {
        return fault.what();
    }
}

void noteFailure(Preferences& preferences, const std::string& failure) {
    if (failure.empty()) return preferences.lastFailure.clear();
    // The write is tried again, but the user need hear of it only once.
    if (preferences.lastFailure != failure) report("Cannot save the preferences: " + failure);
    preferences.lastFailure = failure;
    preferences.changed = true;
}

/// Waits for the write beside the loop to end, or with `isWaiting` false only sees whether it has. True once none goes
/// on.
bool finishWriting(bool isWaiting) {
    if (!writing) return true;
    if (writing->writer != ::getpid()) {
        writing.reset();
        if (loaded) loaded->changed = true;
        return true;
    }
    if (!isWaiting && writing->failure.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    const std::string failure = writing->failure.get();
    writing.reset();
    if (loaded) noteFailure(*loaded, failure);
    return true;
}

std::string contentsOf(const Preferences& preferences) {
    return preferences.values.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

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

/// A damaged file costs only the entries that the damage reached: those before it are read as they were.
void salvage(Preferences& preferences) {
    const JsonLimits limits;
    SalvagedObject salvaged = salvageJsonObject(readFileStart(preferences.file, limits.maxBytes), limits);
    if (!salvaged.members.empty() || !salvaged.cutKey.empty())
        report("Of the unreadable preferences, " + std::to_string(salvaged.members.size()) + " entries are read" +
               (salvaged.cutKey.empty() ? "" : ", and the start of one that is cut short"));
    preferences.values = std::move(salvaged.members);
    preferences.cutKey = std::move(salvaged.cutKey);
    preferences.cutText = std::move(salvaged.cutText);
}

void read(Preferences& preferences) {
    try {
        if (!fs::exists(preferences.file)) return;
        json values = readJsonFile(preferences.file);
        if (!values.is_object()) throw std::runtime_error("it holds no JSON object");
        preferences.values = std::move(values);
        return;
    } catch (const JsonError& fault) {
        unreadable(preferences, fault.reason());
    } catch (const std::exception& fault) {
        unreadable(preferences, fault.what());
    }
    try {
        salvage(preferences);
    } catch (const std::exception& fault) {
        report(std::string("Nothing of the unreadable preferences is read: ") + fault.what());
        preferences.values = json::object();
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
    current().cutKey.clear();
    current().changed = true;
}

void flushPreferences() {
    finishWriting(true);
    if (!loaded || !loaded->changed) return;
    loaded->changed = false;
    try {
        if (loaded->mustSetAside) setAside(*loaded);
        noteFailure(*loaded, writeFile(loaded->file, contentsOf(*loaded)));
    } catch (const std::system_error& fault) {
        noteFailure(*loaded, fault.what());
    }
}

void flushPreferencesAside() {
    if (!finishWriting(false) || !loaded || !loaded->changed) return;
    // Once, after a damaged file: that is moved out of the way first.
    if (loaded->mustSetAside) return flushPreferences();
    loaded->changed = false;
    std::promise<std::string> failure;
    writing.emplace().failure = failure.get_future();
    std::thread([failure = std::move(failure), file = loaded->file, bytes = contentsOf(*loaded)]() mutable {
        failure.set_value(writeFile(file, bytes));
    }).detach();
}

std::string preferenceCutShort(const std::string& key) {
    const Preferences& preferences = current();
    return !preferences.values.contains(key) && preferences.cutKey == key ? preferences.cutText : "";
}

std::string unreadablePreferencesKeptAs() {
    return current().keptAs.string();
}

std::string preferencesFile() {
    return current().file.string();
}

void reloadPreferences() {
    finishWriting(true);
    loaded.reset();
}

}  // namespace engine
