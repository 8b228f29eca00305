/*
 * Keeps one JSON tree of settings and answers typed questions about it. loadSettings lays the
 * user's file over the shipped one and replaces the whole tree, so an override made before a load
 * is lost; overrideSettings changes the tree in place. The getters reach their values through
 * find, which loads the shipped settings on first use if nothing else has.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/json.h"
#include "platform/paths.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> loaded;

void overlay(Json& base, const Json& changes, const std::string& key) {
    // A key new to the base is null, since base[name] creates it, and takes any type. Otherwise
    // the types must match: 1 may become 2.5, as both are a "number", but not "1" or null.
    if (!base.is_null() && std::string_view(base.type_name()) != changes.type_name()) {
        throw std::runtime_error((key.empty() ? "the file" : '"' + key + '"') + " must be a JSON " + base.type_name());
    }
    if (!changes.is_object()) {
        base = changes;
        return;
    }
    for (const auto& [name, value] : changes.items()) overlay(base[name], value, key.empty() ? name : key + "." + name);
}

constexpr JsonLimits kSettingsLimits{.maxBytes = 1 << 20, .allowComments = true};

void overlayText(Json& base, std::string_view text) {
    overlay(base, parseJson<Json>(text, "the settings", kSettingsLimits), "");
}

void overlayFile(Json& base, const std::string& file) {
    try {
        overlay(base, readJsonFile<Json>(file, kSettingsLimits), "");
    } catch (const std::system_error& fault) {
        throw std::runtime_error("Cannot read the settings file " + file + ": " + fault.code().message());
    } catch (const JsonError& fault) {
        throw std::runtime_error("The settings file " + file + " is broken: " + fault.reason());
    } catch (const std::exception& fault) {
        throw std::runtime_error("The settings file " + file + " is broken: " + fault.what());
    }
}

Json& settings() {
    if (!loaded) loadSettings("");
    return *loaded;
}

/// Null when the key is absent.
const Json& find(std::string_view key) {
    static const Json kAbsent;
    const Json* node = &settings();
    // For "store.password" (14 characters) the pieces are 0 to 5 and 6 to 14; then start is 15 and
    // the loop ends. Looking for a name in a value that is not an object finds nothing, so that
    // counts as absent too.
    for (size_t start = 0; start <= key.size();) {
        const size_t end = std::min(key.find('.', start), key.size());
        const auto child = node->find(std::string(key.substr(start, end - start)));
        if (child == node->end()) return kAbsent;
        node = &*child;
        start = end + 1;
    }
    return *node;
}

}  // namespace

void loadSettings(const std::string& userFile) {
    // Built aside, so that a file that throws leaves the settings already loaded as they were.
    Json values = Json::object();
    overlayFile(values, assetsFolder() + "/settings.json");
    if (!userFile.empty()) overlayFile(values, userFile);
    loaded = std::move(values);
}

void overrideSettings(std::string_view json) {
    overlayText(settings(), json);
}

std::string settingText(std::string_view key, const std::string& fallback) {
    const Json& value = find(key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

int settingInt(std::string_view key, int fallback) {
    const double number = settingNumber(key, fallback);
    // Cuts towards zero, so 2.9 gives 2. A number such as 3e9 does not fit an int, and converting
    // it would be undefined, so it gives the fallback.
    return std::abs(number) <= std::numeric_limits<int>::max() ? static_cast<int>(number) : fallback;
}

double settingNumber(std::string_view key, double fallback) {
    const Json& value = find(key);
    return value.is_number() ? value.get<double>() : fallback;
}

bool settingFlag(std::string_view key, bool fallback) {
    const Json& value = find(key);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::vector<std::string> settingList(std::string_view key) {
    std::vector<std::string> texts;
    // An absent key gives null, over which the loop runs zero times.
    for (const Json& entry : find(key)) {
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
    }
    return texts;
}

std::vector<std::string> settingNames(std::string_view key) {
    std::vector<std::string> names;
    if (const Json& group = find(key); group.is_object()) {
        for (const auto& entry : group.items()) names.push_back(entry.key());
    }
    return names;
}

}  // namespace engine
