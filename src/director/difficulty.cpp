/*
 * Turns the mission's difficulty and the number of players into the ratios for computer fighters
 * and bosses. updateDiff lays down a full set with tuneAnyStage, then lets the mode rules
 * overwrite parts of it, so a value that a rule leaves alone keeps its earlier setting. The order
 * of the calls is therefore the order of precedence, with rumble last. Without a current mission
 * nothing changes, tunedPlayerCount included.
 */
#include <algorithm>

#include "director/game_ui.h"

// Each rule overwrites the values that it names. `d` is the difficulty and `n` the number of other players.
namespace {

void setDamage(float ratio) {
    GameUI::aiDamageRatio = GameUI::aiBaseDamageRatio = ratio;
}

void tuneAnyStage(float d, float n) {
    GameUI::aiCirclePercent = 5;
    GameUI::aiPersuePercent = 12;
    GameUI::aiJumpSpeedRatio = 0.8f * d + 0.6f;
    // Falls by 20 for each extra player and meets the floor of 40 at n = 3.
    GameUI::bossStunPercent = std::max(100 - 20 * n, 40.0f);
    GameUI::aiStunRatio = 1.5f - 0.6f * d;
    GameUI::aiWalkRatio = 0.35f + 0.3f * d;
    GameUI::aiThinkRatio = 4 - 3 * d;
    setDamage(0.4f * d + 0.6f);
    GameUI::aiHPRatio = 1 + 1.2f * d + 0.1f * n;
    GameUI::bossHPRatio = 1 + 1.5f * d;
    GameUI::bossStunRatio = std::max(1 - 0.2f * n, 0.5f);
}

void tuneSideView(float d, float n) {
    setDamage(d + 0.6f);
    GameUI::aiStunRatio = 1.2f - 0.4f * d;
    GameUI::aiWalkRatio = d + 0.3f;
    GameUI::aiThinkRatio = 3 - 0.6f * d;
    GameUI::bossHPRatio = 1.2f + 1.8f * d + 0.2f * n;
}

void tuneDuel(float d, float n) {
    GameUI::bossHPRatio = 1.3f + 2.2f * d + 0.2f * n;
    GameUI::aiHPRatio = d + 0.9f + 0.1f * n;
    setDamage(1.5f * d + 0.7f);
    GameUI::aiStunRatio = 1.2f - 0.6f * d;
    GameUI::aiWalkRatio = 0.7f + 1.4f * d;
    GameUI::aiThinkRatio = 4 - 3 * d - 0.2f * n;
    GameUI::bossStunPercent = std::max(100 - 25 * n, 40.0f);
    GameUI::bossStunRatio = std::max(1.2f - 0.15f * n, 0.5f);
}

void tuneFreeForAll(float d) {
    GameUI::bossHPRatio = 1.4f + 1.1f * d;
    GameUI::aiHPRatio = 0.5f;
    setDamage(0.8f * d + 0.6f);
    GameUI::aiStunRatio = 1.2f - 0.4f * d;
    GameUI::aiWalkRatio = 0.4f * d + 0.4f;
    GameUI::aiThinkRatio = 4 - d;
}

void tuneBombs(float d) {
    GameUI::bossHPRatio = 0.7f + 0.7f * d;
    GameUI::aiHPRatio = 0.6f;
    setDamage(0.8f * d + 0.8f);
    GameUI::aiStunRatio = 1.2f - 0.4f * d;
    GameUI::aiWalkRatio = 0.4f * d + 0.6f;
    GameUI::aiThinkRatio = 3 - d;
}

void tuneRumble(float d, float n) {
    GameUI::bossHPRatio = 1 + 1.2f * d;
    GameUI::aiHPRatio = 0.05f * n;
    setDamage(0.4f * d + 0.7f + 0.05f * n);
    GameUI::aiStunRatio = 1.5f - 0.5f * d;
    GameUI::aiWalkRatio = 0.3f + 0.2f * d;
    GameUI::aiThinkRatio = 5 - 1.5f * d;
    GameUI::bossStunPercent = 100;
    GameUI::bossStunRatio = 1;
}

}  // namespace

void GameUI::updateDiff() {
    updateDiff(getPlayerCount());
}

void GameUI::updateDiff(int playerCount) {
    if (!currentMission) return;
    tunedPlayerCount = playerCount;
    const float n = static_cast<float>(playerCount - 1);
    // Level 3 with two players gives 0.5 + 0.15 = 0.65; level 5 with four gives 1.45, cut to 1.2.
    const float d = std::min(0.25f * (currentMission->diff - 1) + 0.15f * n, 1.2f);
    tuneAnyStage(d, n);
    // Comes before the mode rules, so a duel, free-for-all or rumble replaces it; the side view
    // leaves it alone.
    if (mapID == kCasinoMap) aiHPRatio = d + 0.8f + 0.1f * n;
    if (is2dMap(currentMission->mapID)) tuneSideView(d, n);
    if (is1V1) tuneDuel(d, n);
    if (isFFA) tuneFreeForAll(d);
    // tuneBombs sets the same values as tuneFreeForAll, so it replaces that rule completely.
    if (isFFA && isBombStage) tuneBombs(d);
    if (isRumble) tuneRumble(d, n);
    // A duel at d = 1.2 and n = 3 gives 4 - 3.6 - 0.6 = -0.2, which this lifts to 0.1.
    aiThinkRatio = std::max(aiThinkRatio, 0.1f);
}
