/*
 * Reads and writes single fields of the live GameSave by name, so a caller needs only a key and a
 * type. Each public getter or setter passes through getField or setField to findField, which walks
 * the record's fields and returns a pointer into the record itself. A setter therefore changes the
 * record in memory at once, and goes online only when syncOnline asks for it.
 */
#include <algorithm>

#include "platform/log.h"
#include "saves/google_play_save_manager.h"
#include "saves/record_fields.h"

namespace {

template <class Value>
Value* findField(const std::string& key) {
    Value* found = nullptr;
    forEachField(GameSave::instance(), [&]<class Field>(const char* name, Field& field) {
        // The type must match exactly: asking GetBool for a field held as int finds nothing. The
        // test has to be made at compile time, since the assignment below would not compile for
        // fields of other types.
        if constexpr (std::is_same_v<Field, Value>) {
            if (key == name) found = &field;
        }
    });
    if (!found) engine::log("GameSaveManager: the record has no field \"" + key + "\" of that type");
    return found;
}

template <class Value>
Value getField(const std::string& key, const Value& defaultValue) {
    const Value* field = findField<Value>(key);
    // The default stands in only for a field that does not exist; one that holds 0 or an empty
    // text is returned as it is.
    return field ? *field : defaultValue;
}

template <class Value>
void setField(const std::string& key, const Value& value, bool syncOnline) {
    Value* field = findField<Value>(key);
    // An unknown key also skips the online save.
    if (!field) return;
    *field = value;
    if (syncOnline) GooglePlaySaveManager::SaveOnline();
}

}  // namespace

bool GooglePlaySaveManager::GetBool(const std::string& key, bool defaultValue) {
    return getField(key, defaultValue);
}

int GooglePlaySaveManager::GetInt(const std::string& key, int defaultValue) {
    return getField(key, defaultValue);
}

std::string GooglePlaySaveManager::GetString(const std::string& key, const std::string& defaultValue) {
    return getField(key, defaultValue);
}

std::time_t GooglePlaySaveManager::GetDateTime(const std::string& key, std::time_t defaultValue) {
    return getField(key, defaultValue);
}

std::vector<int> GooglePlaySaveManager::GetIntList(const std::string& key, const std::vector<int>& defaultValue) {
    return getField(key, defaultValue);
}

void GooglePlaySaveManager::SetBool(const std::string& key, bool value, bool syncOnline) {
    setField(key, value, syncOnline);
}

void GooglePlaySaveManager::SetInt(const std::string& key, int value, bool syncOnline) {
    setField(key, value, syncOnline);
}

void GooglePlaySaveManager::SetString(const std::string& key, const std::string& value, bool syncOnline) {
    setField(key, value, syncOnline);
}

void GooglePlaySaveManager::SetDateTime(const std::string& key, std::time_t value, bool syncOnline) {
    setField(key, value, syncOnline);
}

void GooglePlaySaveManager::SetIntList(const std::string& key, const std::vector<int>& value, bool syncOnline) {
    setField(key, value, syncOnline);
}

void GooglePlaySaveManager::AddIntList(const std::string& key, int value, bool syncOnline) {
    std::vector<int> list = GetIntList(key);
    list.push_back(value);
    SetIntList(key, list, syncOnline);
}

void GooglePlaySaveManager::RemoveIntList(const std::string& key, int value, bool syncOnline) {
    std::vector<int> list = GetIntList(key);
    // Only the first match goes: taking 3 from 3, 5, 3 leaves 5, 3. The list is written back, and
    // synced if asked, even when the value was not in it.
    if (const auto found = std::ranges::find(list, value); found != list.end()) list.erase(found);
    SetIntList(key, list, syncOnline);
}
