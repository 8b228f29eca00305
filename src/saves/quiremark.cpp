/*
 * Holds the local store as four lists of keys and values, one for each value type, in memory and
 * as one JSON text in a preference. Every access goes through GetSaveFile, which at first reads,
 * salvages or creates the model and afterwards returns the same copy. A Set changes memory and
 * needs a later Save to last, while the Delete methods save at once. Text that cannot be parsed is
 * kept under another name before the preference is written again, and its whole entries are taken
 * over where there are any.
 */
#include "saves/quiremark.h"

#include <algorithm>
#include <utility>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {

using Json = nlohmann::ordered_json;
using Model = QuiremarkSaveFileModel;
template <class Type>
using Items = std::vector<Model::Entry<Type>>;

const std::string kPreference = "data";

// The names are the member names in the saved JSON, for reading and writing alike, so renaming one
// would leave that list of existing saves unread. The lists have different entry types, so visit
// must be a generic callable.
template <class Visit>
void forEachList(Model& model, Visit visit) {
    visit("StringData", model.StringData);
    visit("IntData", model.IntData);
    visit("FloatData", model.FloatData);
    visit("BoolData", model.BoolData);
}

std::string toText(Model& model) {
    Json root;
    forEachList(model, [&](const char* name, const auto& items) {
        // Starting from an explicit array writes an empty list as []. Left alone it would be
        // written as null, which modelOf reports as damage.
        Json& list = root[name] = Json::array();
        for (const auto& item : items) list.push_back({{"Key", item.Key}, {"Value", item.Value}});
    });
    return root.dump();
}

/// Nothing when the item is not a key with a value of the list's type.
template <class Type>
std::optional<Model::Entry<Type>> entryOf(const Json& item) {
    // at throws when the item is no object or lacks the member, and get throws when the type does
    // not fit, so one handler covers them all. Number kinds convert: 2.0 in IntData is taken as 2.
    try {
        return Model::Entry<Type>{item.at("Key").get<std::string>(), item.at("Value").get<Type>()};
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

/// One entry that is not what its list holds costs only that entry, as one that no longer decrypts does.
void reportDroppedItem(const char* list, const Json& item) {
    // Indexing a const item needs the member to exist, so the object and its key are checked
    // before the key is quoted in the report.
    const bool hasKey = item.is_object() && item.contains("Key") && item["Key"].is_string();
    engine::report(std::string("Part of the saved game's ") + list + " cannot be read and is left out" +
                   (hasKey ? " (stored key " + item["Key"].get<std::string>() + ")" : ""));
}

Model modelOf(const Json& root) {
    Model model;
    // Type is deduced from the list being visited, and picks the value type that entryOf asks for.
    forEachList(model, [&]<class Type>(const char* name, Items<Type>& items) {
        const auto list = root.find(name);
        // A missing list stays empty without a report; one that is there but is no array is
        // reported once and left out as a whole.
        if (list == root.end()) return;
        if (!list->is_array()) return reportDroppedItem(name, *list);
        for (const Json& item : *list) {
            if (auto entry = entryOf<Type>(item)) {
                items.push_back(*std::move(entry));
            } else {
                reportDroppedItem(name, item);
            }
        }
    });
    return model;
}

Model fromText(const std::string& text) {
    const Json root = engine::parseJson<Json>(text, "the saved game");
    // Without this check a text such as [1] would parse, show none of the lists and pass for an
    // empty store. Thrown as damage, it is kept aside by readModel.
    if (!root.is_object()) throw engine::JsonError("the saved game", "it holds no JSON object");
    return modelOf(root);
}

/// Set when the model was read from what was whole of a damaged one, which is not saved yet.
bool isSalvaged = false;

std::size_t entriesOf(Model& model) {
    std::size_t entries = 0;
    forEachList(model, [&](const char*, const auto& items) { entries += items.size(); });
    return entries;
}

/// Of a saved game that is damaged or cut short, the entries that are whole; nothing when none is.
std::optional<Model> salvageModel(const std::string& text) {
    Model model = modelOf(engine::salvageJsonObject<Json>(text).members);
    const std::size_t entries = entriesOf(model);
    if (entries == 0) return std::nullopt;
    engine::report("Of the saved game that cannot be read, " + std::to_string(entries) + " whole entries are kept");
    isSalvaged = true;
    return model;
}

std::string keptAsideAs;

void keepAside(const std::string& text, const std::string& reason) {
    std::string name = kPreference + ".unreadable";
    // Tries data.unreadable, then data.unreadable2, data.unreadable3 and so on until a name is
    // free, so an earlier copy is not overwritten.
    for (int copy = 2; engine::hasPreference(name); ++copy) name = kPreference + ".unreadable" + std::to_string(copy);
    engine::setPreference(name, text);
    keptAsideAs = name;
    engine::report("The saved game cannot be read, and is kept as the preference \"" + name + "\": " + reason);
}

std::optional<Model> readModel() {
    // A value that is no text (a number, or the model unquoted) is damage as much as text that does not parse, and is
    // kept aside as JSON: otherwise it would read as an empty store and a new profile would be saved over it. A file
    // that was cut short inside the saved game still holds the entries before the cut.
    const std::string stored = engine::preferenceJson(kPreference);
    const bool isText = stored.starts_with('"');
    const std::string cut = stored.empty() ? engine::preferenceCutShort(kPreference) : "";
    const std::string text = isText ? engine::preferenceText(kPreference) : stored.empty() ? cut : stored;
    // A stored 123 is neither text nor a cut-short remainder: the check below throws, the value is
    // kept aside and the result is nothing. An empty text skips both the parsing and the salvage.
    const bool canSalvage = isText || !cut.empty();
    try {
        if (!canSalvage && !text.empty()) throw engine::JsonError("the saved game", "it is stored as no text");
        if (!text.empty()) return fromText(text);
    } catch (const engine::JsonError& fault) {
        keepAside(text, fault.reason());
    } catch (const Json::exception& fault) {
        keepAside(text, fault.what());
    }
    // Damaged text is already kept aside at this point, which matters because GetSaveFile writes
    // the preference next, with either the salvaged entries or an empty model.
    return canSalvage && !text.empty() ? salvageModel(text) : std::nullopt;
}

// A linear search that gives the first match, or end. The iterator must not be kept across a
// change to the list, which may move its entries.
template <class Type>
auto findItem(Items<Type>& items, const std::string& key) {
    return std::ranges::find(items, key, &Model::Entry<Type>::Key);
}

template <class Type>
bool has(Items<Type>& items, const std::string& key) {
    return findItem(items, key) != items.end();
}

template <class Type>
Type get(Items<Type>& items, const std::string& key, const Type& defaultValue) {
    const auto item = findItem(items, key);
    return item != items.end() ? item->Value : defaultValue;
}

// Changes the entry in place or appends a new one, so that setting a key again does not add a
// second entry.
template <class Type>
void set(Items<Type>& items, const std::string& key, const Type& value) {
    if (const auto item = findItem(items, key); item != items.end()) {
        item->Value = value;
    } else {
        items.push_back({key, value});
    }
}

template <class Type>
void drop(Items<Type>& items, const std::string& key) {
    std::erase_if(items, [&](const auto& item) { return item.Key == key; });
}

bool hasReadProgress = false;

}  // namespace

// The model is in _latestData before Save is called, because Save calls back here: the inner call
// finds it set and returns it. The reference must not be used after OverwriteLocalSaveFile, which
// discards the model.
Model& Quiremark::GetSaveFile() {
    if (!_latestData) {
        _latestData = readModel();
        // Stays true once set, over reloads and deletions alike. A store that was read but held no
        // entries does not set it.
        hasReadProgress = hasReadProgress || (_latestData && entriesOf(*_latestData) > 0);
        // At once, or a quit before the game next saves would leave only the damaged copy kept aside.
        if (std::exchange(isSalvaged, false)) Save();
    }
    if (!_latestData) DeleteAll();
    return *_latestData;
}

bool Quiremark::HasReadProgress() {
    return hasReadProgress;
}

const std::string& Quiremark::KeptAsideAs() {
    return keptAsideAs;
}

void Quiremark::Save() {
    // Writing the JSON throws when a string is not valid UTF-8. That happens before setPreference
    // runs, so the preference keeps its previous text.
    try {
        engine::setPreference(kPreference, toText(GetSaveFile()));
    } catch (const Json::exception& fault) {
        engine::report(std::string("SaveSaveFile. ") + fault.what());
    }
}

// Changes made by a Set and not yet saved are lost with the dropped copy.
void Quiremark::OverwriteLocalSaveFile(const std::string& data) {
    engine::setPreference(kPreference, data);
    _latestData.reset();
}

void Quiremark::SetString(const std::string& key, const std::string& value) {
    set(GetSaveFile().StringData, key, value);
}

void Quiremark::SetInt(const std::string& key, int value) {
    set(GetSaveFile().IntData, key, value);
}

void Quiremark::SetFloat(const std::string& key, float value) {
    set(GetSaveFile().FloatData, key, value);
}

void Quiremark::SetBool(const std::string& key, bool value) {
    set(GetSaveFile().BoolData, key, value);
}

std::string Quiremark::GetString(const std::string& key, const std::string& defaultValue) {
    return get(GetSaveFile().StringData, key, defaultValue);
}

int Quiremark::GetInt(const std::string& key, int defaultValue) {
    return get(GetSaveFile().IntData, key, defaultValue);
}

float Quiremark::GetFloat(const std::string& key, float defaultValue) {
    return get(GetSaveFile().FloatData, key, defaultValue);
}

bool Quiremark::GetBool(const std::string& key, bool defaultValue) {
    return get(GetSaveFile().BoolData, key, defaultValue);
}

// The lists are searched separately, since the same key may stand in several of them with values
// of different types; one hit is enough.
bool Quiremark::HasKey(const std::string& key) {
    return HasKeyForString(key) || HasKeyForInt(key) || HasKeyForFloat(key) || HasKeyForBool(key);
}

bool Quiremark::HasKeyForString(const std::string& key) {
    return has(GetSaveFile().StringData, key);
}

bool Quiremark::HasKeyForInt(const std::string& key) {
    return has(GetSaveFile().IntData, key);
}

bool Quiremark::HasKeyForFloat(const std::string& key) {
    return has(GetSaveFile().FloatData, key);
}

bool Quiremark::HasKeyForBool(const std::string& key) {
    return has(GetSaveFile().BoolData, key);
}

void Quiremark::DeleteKey(const std::string& key) {
    forEachList(GetSaveFile(), [&](const char*, auto& items) { drop(items, key); });
    Save();
}

void Quiremark::DeleteString(const std::string& key) {
    drop(GetSaveFile().StringData, key);
    Save();
}

void Quiremark::DeleteInt(const std::string& key) {
    drop(GetSaveFile().IntData, key);
    Save();
}

void Quiremark::DeleteFloat(const std::string& key) {
    drop(GetSaveFile().FloatData, key);
    Save();
}

void Quiremark::DeleteBool(const std::string& key) {
    drop(GetSaveFile().BoolData, key);
    Save();
}

// The model is assigned first for a reason: with _latestData still empty, Save would call
// GetSaveFile, which would call DeleteAll again without end.
void Quiremark::DeleteAll() {
    _latestData = Model{};
    Save();
}
