#pragma once

#include <functional>
#include <optional>

#include "platform/games_service.h"

// What the services, their pump and their screens share.
namespace engine {

/// Runs in the next pumpServices(), so that a request never calls back into its caller.
void deliverLater(std::function<void()> callback);

void signInToGamesService();

/// Something that stays on screen for a set length of real time.
struct Showing {
    float seconds = 0;
    float elapsed = 0;

    float remaining() const { return seconds - elapsed; }
};

void advanceAdvert(float seconds);
/// Null while no advert plays.
const Showing* currentAdvert();

struct AchievementNotice : Showing {
    AchievementProgress achievement;
};

void advanceAchievementNotices(float seconds);
/// Notices wait their turn; null when there is none.
const AchievementNotice* currentAchievementNotice();

bool isAchievementsScreenOpen();
void closeAchievementsScreen();

}  // namespace engine
