#pragma once

#include <string>

#include "saves/record_fields.h"

// How a record is spread over the keys of a store. The local store and the cloud copy differ only by a prefix.

inline const std::string kCloudPrefix = "_";
/// Stands in every roster slot that holds no fighter.
inline const std::string kEmptySlot = "empty";

using RosterSlots = std::array<std::string, GameSave::kRosterSlots>;

inline std::string indexedKey(const std::string& key, int index) {
    return key + std::to_string(index);
}

/// Calls visit(key, value) for every stored value, in the order in which they are written.
template <class Record, class Slots, class Visit>
void forEachStoredValue(Record& record, Slots& roster, Visit visit) {
    const auto visitAll = [&](const std::string& key, auto& values) {
        for (int i = 0; i < std::ssize(values); ++i) visit(indexedKey(key, i), values[i]);
    };
    forEachField(record, [&]<class Field>(const std::string& key, Field& field) {
        // The two layout keys belong to the director, and the last field comes after the arrays.
        const bool elsewhere = key == "btnLayoutID" || key == "btnScale" || key == "isFullUnlock";
        if constexpr (SingleValue<Field>) {
            if (!elsewhere) visit(key, field);
        }
    });
    visitAll("unlockedStageID", record.unlockedStageID);
    visitAll("equipListChar", roster);
    visitAll("hasOutfit", record.hasOutfit);
    visitAll("weaponLevel", record.weaponLevel);
    for (int i = 0; i < GameSave::kCharacters; ++i) {
        visit(indexedKey("charLevel", i), record.charLevel[i]);
        visit(indexedKey("charStatus", i), record.charStatus[i]);
        visit(indexedKey("charTryCount", i), record.charTryCount[i]);
        visit(indexedKey("charXP", i), record.charXP[i]);
    }
    visit("isFullUnlock", record.isFullUnlock);
}

template <class Store>
void writeRecord(const GameSave& record, const std::string& prefix) {
    RosterSlots roster;
    for (size_t i = 0; i < roster.size(); ++i) {
        roster[i] = i < record.equipListChar.size() ? record.equipListChar[i] : kEmptySlot;
    }
    forEachStoredValue(record, roster, [&]<class Value>(const std::string& key, const Value& value) {
        if constexpr (std::is_same_v<Value, std::string>) {
            Store::SetString(prefix + key, value);
        } else if constexpr (std::is_same_v<Value, float>) {
            Store::SetFloat(prefix + key, value);
        } else {
            Store::SetInt(prefix + key, value);
        }
    });
}
