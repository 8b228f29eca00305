/*
 * Keeps the live record in step with one snapshot at the games service. Signing in loads the
 * snapshot, which is merged into the record before the subscribers are called. SaveOnline uploads
 * at once or, too soon after the last upload, starts a delay that onFrame counts down before
 * asking again. The sign-in flag, the upload time and the delay are static, so they outlive the
 * component.
 */
#include "saves/google_play_save_manager.h"

#include <fmt/chrono.h>

#include "director/game_ui.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "saves/game_save.h"

namespace {

constexpr float kSecondsBetweenUploads = 5;

}  // namespace

GooglePlaySaveManager* GooglePlaySaveManager::instance() {
    if (!_instance) _instance = &engine::createObject("GameSaveManager").add<GooglePlaySaveManager>();
    return _instance;
}

void GooglePlaySaveManager::onCreate() {
    // A component that the scene already holds registers itself here, so instance() finds it
    // instead of creating another.
    _instance = this;
    engine::setGamesServiceListener({
        .signedIn = [](const std::string& player) { instance()->OnAuthenticationSucceeded(player); },
        .snapshotLoaded = [](const engine::Snapshot& snapshot) { instance()->OnLoadSnapshotSucceeded(snapshot); },
        .snapshotLoadFailed = [](const std::string& error) { instance()->OnLoadSnapshotFailed(error); },
        .snapshotSaved = [] { instance()->OnSaveSnapshotSucceeded(); },
        .snapshotSaveFailed = [](const std::string& error) { instance()->OnSaveSnapshotFailed(error); },
    });
}

void GooglePlaySaveManager::onFrame() {
    if (uploadDelay <= 0) return;
    uploadDelay -= engine::frameTime();
    // The delay runs on frame time and the gap on real time, so they can disagree. SaveOnline
    // checks the gap again and restarts the delay if it is still too early.
    if (uploadDelay <= 0) SaveOnline();
}

void GooglePlaySaveManager::onDestroy() {
    // The old callbacks go through instance(), which could create the component anew after its
    // end.
    engine::setGamesServiceListener({});
}

void GooglePlaySaveManager::OnAuthenticationSucceeded(const std::string&) {
    engine::log("GameSaveManager:OnAuthenticationSucceeded()");
    engine::log("GameSaveManager:loadSnapshot");
    isSignedIn = true;
    engine::loadSnapshot(kSnapshotName);
    GameUI::showLoadingGamedata();
}

void GooglePlaySaveManager::OnLoadSnapshotSucceeded(const engine::Snapshot& snapshot) {
    debugLog("GameSaveManager:OnLoadSnapshotSucceeded()");
    debugLog(fmt::format("{}: {}, {} bytes", snapshot.name, snapshot.description, snapshot.data.size()));
    // Has to precede the subscribers, who then see the merged record. Bytes that can't be read
    // change nothing, but the subscribers are called all the same.
    GameSave::instance().Merge(snapshot.data);
    GameUI::hideLoadingGamedata();
    for (const auto& subscriber : loadOnlineCompletedEvent) subscriber();
}

void GooglePlaySaveManager::OnLoadSnapshotFailed(const std::string& error) {
    debugLog("GameSaveManager:OnLoadSnapshotFailed: " + error);
    GameUI::hideLoadingGamedata();
}

void GooglePlaySaveManager::OnSaveSnapshotSucceeded() {
    debugLog("GameSaveManager:OnSaveSnapshotSucceeded");
}

void GooglePlaySaveManager::OnSaveSnapshotFailed(const std::string& error) {
    debugLog("GameSaveManager:OnSaveSnapshotFailed: " + error);
}

void GooglePlaySaveManager::SaveOnline() {
    engine::log("SaveOnline");
    if (!isSignedIn) {
        engine::log("SaveOnline: Not signed in Google Play return");
        return;
    }
    // The start value of -10 lets the first request through even at time 0. After an upload at 20
    // s, a request at 23 s waits until about 28 s, and another at 24 s moves that to about 29 s.
    // One at 26 s goes out at once and clears the delay.
    const bool tooSoon = engine::realTime() - lastSaveOnlineTime < kSecondsBetweenUploads;
    uploadDelay = tooSoon ? kSecondsBetweenUploads : 0;
    if (tooSoon) return;
    DoSaveOnline();
    lastSaveOnlineTime = engine::realTime();
}

void GooglePlaySaveManager::DoSaveOnline() {
    instance()->debugLog("GameSaveManager:DoSaveOnline()");
    // The record is read now and not when the request was made, so a delayed upload carries the
    // latest values.
    engine::saveSnapshot({
        .name = kSnapshotName,
        .description = fmt::format("Game save on{:%y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr))),
        .data = GameSave::instance().ToBytes(),
    });
}

void GooglePlaySaveManager::debugLog(const std::string& line) const {
    if (_debugMode) engine::log(line);
}
