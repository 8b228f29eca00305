#pragma once

#include <functional>
#include <string>
#include <vector>

// Achievements and saved-game snapshots, kept in the profile folder. The service signs in by itself at start-up when
// the setting "gamesService.signIn" is on; achievements work either way. Answers arrive in a later pumpServices().
namespace engine {

struct Snapshot {
    std::string name;
    std::string description;
    std::string data;
};

struct GamesServiceListener {
    std::function<void(const std::string& player)> signedIn;
    std::function<void(const Snapshot&)> snapshotLoaded;
    std::function<void(const std::string& error)> snapshotLoadFailed;
    std::function<void()> snapshotSaved;
    std::function<void(const std::string& error)> snapshotSaveFailed;
};

void setGamesServiceListener(GamesServiceListener listener);
bool isSignedInToGamesService();

void loadSnapshot(const std::string& name);
/// Creates the snapshot or replaces it: the latest one wins.
void saveSnapshot(const Snapshot& snapshot);

/// One entry of the settings' group "achievements".
struct AchievementProgress {
    std::string id;
    std::string title;        // a term
    std::string description;  // a term
    int goal = 1;
    int steps = 0;

    bool isUnlocked() const { return steps >= goal; }
};

std::vector<AchievementProgress> achievements();
/// Both show a notice when the achievement is newly won, and ignore an unknown id.
void unlockAchievement(const std::string& id);
void incrementAchievement(const std::string& id, int steps);
/// Fills the screen with the list until the player closes it.
void showAchievements();

}  // namespace engine
