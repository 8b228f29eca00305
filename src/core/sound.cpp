/*
 * Plays cues and music, subject to the saved sound and music switches. Cues go through cachedCue,
 * which looks a name up once and keeps the answer in Common::audioList. The throttled calls share
 * one path but hold separate stamps, so a shot does not hold back a die sound.
 */
#include "core/common.h"
#include "platform/audio.h"
#include "saves/game_save.h"

namespace {

constexpr int kShotBlockSteps = 2;
constexpr int kDieBlockSteps = 4;

bool wantsCue(std::string_view file) {
    return GameSave::instance().hasSound && !file.empty();
}

const engine::Sound* cachedCue(std::string_view file) {
    // A new name starts with a null entry, so a lookup that finds nothing is remembered as well
    // and not repeated.
    const auto [entry, isNew] = Common::audioList.try_emplace(std::string(file));
    if (isNew && !file.empty()) entry->second = engine::findSound(file);
    return entry->second;
}

void playThrottled(std::string_view file, int& stamp, int blockSteps) {
    if (!wantsCue(file) || Common::frameCount < stamp) return;
    // A shot at frame 100 sets the stamp to 102, so a shot cue at 101 is dropped, whatever its
    // name.
    stamp = Common::frameCount + blockSteps;
    Common::PlayForcedSound(file);
}

void changeTune(AudioSource& source, std::string_view file) {
    source.stop();
    source.clip = engine::findSound(file);
}

}  // namespace

void Common::LoadSound(std::string_view file) {
    if (!wantsCue(file)) return;
    if (const engine::Sound* cue = cachedCue(file)) engine::preloadSound(cue);
}

void Common::PlayForcedSound(std::string_view file) {
    if (GameSave::instance().hasSound && audio) audio->playOneShot(cachedCue(file));
}

void Common::PlaySound(std::string_view file, int blockFrames) {
    playThrottled(file, blockSoundFrame, blockFrames);
}

void Common::PlayShotSound(std::string_view file) {
    playThrottled(file, blockShotSound, kShotBlockSteps);
}

void Common::PlayDieSound(std::string_view file) {
    playThrottled(file, blockDieSound, kDieBlockSteps);
}

// Swaps the clip without playing it or noting it in oldMusicURL.
void Common::LoadMusic(std::string_view file) {
    if (GameSave::instance().hasMusic && music && !file.empty()) changeTune(*music, file);
}

void Common::PlayMusic(std::string_view file) {
    if (!GameSave::instance().hasMusic || !music) return;
    oldMusicURL = file;
    changeTune(*music, file);
    music->play();
}

void Common::audioIndexNext() {
    // audios must not be empty, because its size is the divisor.
    audioIndex = (audioIndex + 1) % static_cast<int>(audios.size());
}
