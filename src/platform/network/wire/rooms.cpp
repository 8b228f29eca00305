/*
 * Keeps a room's properties as a plain list searched from the front, where set() replaces the
 * value of a known key and so adds no duplicates.
 */
#include "platform/rooms.h"

namespace engine {

void RoomProperties::set(std::string_view key, Value value) {
    for (auto& [name, stored] : entries) {
        if (name == key) {
            stored = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

// The pointer goes stale when set() adds an entry, since the list may move.
const RoomProperties::Value* RoomProperties::find(std::string_view key) const {
    for (const auto& [name, value] : entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string RoomProperties::text(std::string_view key) const {
    // get_if() gives null for a null pointer too, so a missing key and a value of another type
    // both end as empty text.
    const auto* value = std::get_if<std::string>(find(key));
    return value ? *value : std::string();
}

int RoomProperties::number(std::string_view key, int fallback) const {
    const int* value = std::get_if<int>(find(key));
    return value ? *value : fallback;
}

}  // namespace engine
