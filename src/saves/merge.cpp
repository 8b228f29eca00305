/*
 * Merges a record from elsewhere with this device's own by way of two key-value stores, a local
 * and a cloud one. The incoming record is repaired and written to the cloud store; doCompare then
 * brings the stores together key by key and reloads the live record. Most values take the higher
 * of the two, while ownership and coins have rules of their own. The order matters: characters
 * need the merged stages, and coins need the charges made for characters.
 */
#include <algorithm>

#include "director/game_ui.h"
#include "platform/log.h"
#include "saves/prices.h"
#include "saves/progression.h"
#include "saves/stored_record.h"
#include "saves/vaultkeep.h"

namespace {

const std::string kCoins = "myCoin";

/// One of the two stores, addressed by the record's own keys.
struct Side {
    int (*get)(const std::string& key);
    void (*set)(const std::string& key, int value);
};

constexpr Side kLocal{
    [](const std::string& key) { return Vaultkeep::GetInt(key); },
    [](const std::string& key, int value) { Vaultkeep::SetInt(key, value); },
};

constexpr Side kCloud{
    [](const std::string& key) { return IVaultkeep::GetInt(kCloudPrefix + key); },
    [](const std::string& key, int value) { IVaultkeep::SetInt(kCloudPrefix + key, value); },
};

void mergeEach(const std::string& key, int count) {
    for (int i = 0; i < count; ++i) GameUI::mergeHighest(indexedKey(key, i));
}

/// How many owned characters the merged stage progress accounts for.
int earnedCharacters() {
    int budget = 0;
    for (int slot = 0; slot < GameSave::kStageSlots; ++slot) {
        const int stage = kLocal.get(indexedKey("unlockedStageID", slot));
        // Slots add up, each counting from stage 6 with the division rounded down: stages 6 to 8
        // give 1, stage 9 gives 2, stage 34 gives 10.
        if (stage >= 6) budget = addClamped(budget, stage / 3 - 1);
    }
    return budget;
}

/// Once the budget is spent, the side that gains a character pays for it.
void shareOwnership(const Side& from, const Side& to, int charID, int& budget) {
    const std::string key = indexedKey("charStatus", charID);
    // Only kOwned is shared; other statuses stay with their side. Taking the highest would let
    // kOnTrial, 3, replace kOwned, 2.
    if (from.get(key) != GameSave::kOwned) return;
    if (budget <= 0 && to.get(key) != GameSave::kOwned) {
        // The balance may fall below 0 here: a three-star character costs 400, so 250 coins become
        // -150. mergeCoins deals with that at the end.
        to.set(kCoins, addClamped(to.get(kCoins), -characterPrice(characterStars(charID))));
        engine::log(" ==== FIX MERGE ==== ");
    }
    to.set(key, GameSave::kOwned);
    --budget;
}

void mergeCharacters() {
    int budget = earnedCharacters();
    for (int charID = 0; charID < GameSave::kCharacters; ++charID) {
        GameUI::mergeHighest(indexedKey("charLevel", charID));
        GameUI::mergeHighestFloat(indexedKey("charXP", charID));
        shareOwnership(kLocal, kCloud, charID, budget);
        shareOwnership(kCloud, kLocal, charID, budget);
    }
}

void mergeCoins(int coinsBeforeCharges) {
    GameUI::mergeHighest(kCoins);
    // Both sides now hold the higher sum, so a negative one means that neither could pay, and the
    // charges are dropped. Balances of 100 and 50, each charged 400, become -300 and -350; the
    // higher is -300, so both go back to 100.
    if (kLocal.get(kCoins) >= 0) return;
    kLocal.set(kCoins, coinsBeforeCharges);
    kCloud.set(kCoins, coinsBeforeCharges);
}

}  // namespace

void GameSave::Merge(std::string_view bytes) {
    if (const auto record = FromBytes(bytes)) Merge(&*record);
}

void GameSave::Merge(const GameSave* serverData) {
    if (!serverData) return;
    // Without the records themselves: a log is no place for a save.
    engine::log("GameSave:Merge - merging serverData");
    engine::log("GameSave:Merge - merging LocalData");
    // Repaired before it reaches a store, since an outsized value would otherwise win every
    // comparison for the highest.
    GameSave incoming = *serverData;
    incoming.repair();
    GameUI::saveRecordToICloud(incoming);
    GameUI::doCompare();
}

void GameUI::saveRecordToICloud(const GameSave& record) {
    writeRecord<IVaultkeep>(record, kCloudPrefix);
    IVaultkeep::Save();
}

void GameUI::mergeHighest(const std::string& key) {
    const int local = kLocal.get(key);
    const int cloud = kCloud.get(key);
    if (cloud < local) {
        kCloud.set(key, local);
    } else {
        kLocal.set(key, cloud);
    }
}

void GameUI::mergeHighestFloat(const std::string& key) {
    const float local = Vaultkeep::GetFloat(key);
    const float cloud = IVaultkeep::GetFloat(kCloudPrefix + key);
    if (cloud < local) {
        IVaultkeep::SetFloat(kCloudPrefix + key, local);
    } else {
        Vaultkeep::SetFloat(key, cloud);
    }
}

void GameUI::doCompare() {
    engine::log("doCompare");
    // Read before any character is charged, as the balance to fall back on.
    const int coins = std::max(kLocal.get(kCoins), kCloud.get(kCoins));
    if (GameSave::instance().myLevel <= 0) loadRecord();

    // Flags are merged as numbers too, so one set on either side ends up set on both.
    for (const char* key : {"beatCampaign", "myContinue", "myLevel", "isFullUnlock"}) mergeHighest(key);
    mergeHighestFloat("myXP");
    mergeEach("unlockedStageID", GameSave::kStageSlots);
    mergeEach("hasOutfit", GameSave::kOutfits);
    mergeEach("weaponLevel", GameSave::kWeapons);
    mergeCharacters();
    mergeCoins(coins);

    Vaultkeep::Save();
    IVaultkeep::Save();
    isNeedCompare = false;
    loadRecord();
}

void GameUI::keyValueStoreDidChangeEvent(const std::vector<std::string>&) {
    engine::log("====> iCloud save changed");
    // Merges nothing yet; the mark stays until doCompare clears it.
    isNeedCompare = true;
}
