/*
 * Builds achievement records from the settings and the player's saved steps, and queues a notice
 * for each one completed. Nothing is cached: achievements() reads settings and preferences afresh,
 * and incrementAchievement writes the new count back with setPreference. Notices then show one
 * after another as advanceAchievementNotices feeds them time.
 */
#include <algorithm>
#include <deque>
#include <limits>

#include "platform/preferences.h"
#include "platform/services/service_state.h"
#include "platform/settings.h"

namespace engine {
namespace {

constexpr float kNoticeSeconds = 3.5f;

std::deque<AchievementNotice> notices;
bool screenOpen = false;

std::string preferenceOf(const std::string& id) {
    return "achievement." + id;
}

AchievementProgress readAchievement(const std::string& group) {
    AchievementProgress achievement{
        .id = settingText(group + ".id"),
        .title = settingText(group + ".title"),
        .description = settingText(group + ".description"),
        .goal = std::max(settingInt(group + ".goal"), 1),
    };
    // The goal is at least 1, so the bounds of the clamp are valid; a saved count outside them is
    // pulled in, so 12 of 10 reads as 10.
    achievement.steps = std::clamp(preferenceInt(preferenceOf(achievement.id)), 0, achievement.goal);
    return achievement;
}

}  // namespace

std::vector<AchievementProgress> achievements() {
    std::vector<AchievementProgress> all;
    for (const std::string& name : settingNames("achievements")) all.push_back(readAchievement("achievements." + name));
    return all;
}

void unlockAchievement(const std::string& id) {
    incrementAchievement(id, std::numeric_limits<int>::max());
}

void incrementAchievement(const std::string& id, int steps) {
    for (AchievementProgress& achievement : achievements()) {
        if (achievement.id != id || achievement.isUnlocked()) continue;
        // Adds no more than is missing, which also keeps the huge count from unlockAchievement
        // from overflowing: at 3 of 10 it adds 7.
        achievement.steps += std::clamp(steps, 0, achievement.goal - achievement.steps);
        setPreference(preferenceOf(id), achievement.steps);
        if (achievement.isUnlocked()) notices.push_back({{.seconds = kNoticeSeconds}, achievement});
    }
}

void advanceAchievementNotices(float seconds) {
    if (notices.empty()) return;
    // Only the front notice ages; those behind it wait with their time untouched.
    notices.front().elapsed += seconds;
    if (notices.front().remaining() <= 0) notices.pop_front();
}

// The pointer holds until advanceAchievementNotices drops that notice; adding others to the deque
// does not move it.
const AchievementNotice* currentAchievementNotice() {
    return notices.empty() ? nullptr : &notices.front();
}

void showAchievements() {
    screenOpen = true;
}

bool isAchievementsScreenOpen() {
    return screenOpen;
}

void closeAchievementsScreen() {
    screenOpen = false;
}

}  // namespace engine
