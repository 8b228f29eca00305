/*
 * Registers the core components by name, the first group that `registerGame` calls; a renamed
 * member breaks the build here, a changed string does not.
 */
#include "app/registration.h"
#include "core/common.h"
#include "core/play_sound.h"
#include "platform/registry.h"
#include "saves/google_play_save_manager.h"

void registerCore() {
    engine::registerComponent<Common>("Common").field("maxLives", &Common::maxLives);
    engine::registerComponent<PlaySound>("PlaySound").method("Play", &PlaySound::Play);
    engine::registerComponent<GooglePlaySaveManager>("GooglePlaySaveManager")
        .field("_debugMode", &GooglePlaySaveManager::_debugMode);
}
