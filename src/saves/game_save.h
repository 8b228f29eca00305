#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The fighter whom every player owns, and who stands in for an empty gang.
inline const std::string kFirstFighter = "charjimothy";

/// The player's progress and options.
class GameSave {
public:
    static constexpr int kStageSlots = 4;
    static constexpr int kRosterSlots = 10;
    static constexpr int kOutfits = 18;
    static constexpr int kWeapons = 12;
    /// A character's health grows by one a level, and peers accept no more than 100,000.
    static constexpr int kMostCharacterLevel = 9'999;
    static constexpr int kCharacters = 50;

    /// The values of `charStatus`.
    static constexpr int kLocked = 0, kOffered = 1, kOwned = 2, kOnTrial = 3;

    /// The one live record. To replace it, assign to it.
    static GameSave& instance();

    int regionID = 0;
    int qualityLevel = 0;
    bool hasRated = false;
    bool hasSound = true;
    bool hasMusic = true;
    bool hasFirstChallenge = false;  // the first draft has been made
    bool beatCampaign = false;
    int playCount = 0;
    int myCoin = 0;
    int myContinue = 0;
    int myLevel = 0;      // 0 until a profile is loaded
    int btnLayoutID = 0;  // only carried; the live value is the director's
    float btnScale = 0;   // likewise
    float myXP = 0;
    int myOutfitID = -1;
    int mapRndID = 0;  // where the global random cursor starts
    int nextStoryPercent = 20;
    std::array<int, kStageSlots> unlockedStageID{};
    std::vector<std::string> equipListChar;  // template names, the player's own fighter first
    std::array<bool, kOutfits> hasOutfit{};
    std::array<int, kWeapons> weaponLevel{};
    std::array<int, kCharacters> charLevel{};
    std::array<int, kCharacters> charStatus{};
    std::array<int, kCharacters> charTryCount{};
    std::array<float, kCharacters> charXP{};
    bool isFullUnlock = false;

    bool operator==(const GameSave&) const = default;

    std::string ToString() const;
    /// The form in which a record travels between devices.
    std::string ToBytes() const;
    /// Nothing, and a log line, unless the bytes are a well-formed record. The values are as they were sent.
    static std::optional<GameSave> FromBytes(std::string_view bytes);

    /// Brings every value into the range that play itself gives it; an index outside its table takes its default. Every
    /// record goes through this before the game uses it: from the stores, a transfer or a snapshot.
    void repair();

    /// Merges a record from elsewhere into the stores, then reloads the live record from them.
    void Merge(std::string_view bytes);
    void Merge(const GameSave* serverData);
};
