#pragma once

#include <string>

#include "saves/game_save.h"

/// Calls visit(name, field) for every field of a record, in the order of its serialised form.
template <class Record, class Visit>
void forEachField(Record& record, Visit&& visit) {
    visit("regionID", record.regionID);
    visit("qualityLevel", record.qualityLevel);
    visit("hasRated", record.hasRated);
    visit("hasSound", record.hasSound);
    visit("hasMusic", record.hasMusic);
    visit("hasFirstChallenge", record.hasFirstChallenge);
    visit("beatCampaign", record.beatCampaign);
    visit("playCount", record.playCount);
    visit("myCoin", record.myCoin);
    visit("myContinue", record.myContinue);
    visit("myLevel", record.myLevel);
    visit("btnLayoutID", record.btnLayoutID);
    visit("btnScale", record.btnScale);
    visit("myXP", record.myXP);
    visit("myOutfitID", record.myOutfitID);
    visit("mapRndID", record.mapRndID);
    visit("nextStoryPercent", record.nextStoryPercent);
    visit("unlockedStageID", record.unlockedStageID);
    visit("equipListChar", record.equipListChar);
    visit("hasOutfit", record.hasOutfit);
    visit("weaponLevel", record.weaponLevel);
    visit("charLevel", record.charLevel);
    visit("charStatus", record.charStatus);
    visit("charTryCount", record.charTryCount);
    visit("charXP", record.charXP);
    visit("isFullUnlock", record.isFullUnlock);
}

using Roster = decltype(GameSave::equipListChar);

/// An int, a float or a bool, as opposed to the record's arrays and its roster.
template <class Field>
concept SingleValue = std::is_arithmetic_v<std::remove_cvref_t<Field>>;

template <class Field>
concept IsRoster = std::is_same_v<std::remove_cvref_t<Field>, Roster>;
