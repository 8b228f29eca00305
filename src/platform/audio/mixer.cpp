#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/audio/limiter.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/system/backends.h"

namespace engine {

struct Sound {
    std::string name, path;
    mutable Mix_Chunk* decoded = nullptr;
    mutable bool triedDecoding = false;
};

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 512;
constexpr int kChannels = 24;
constexpr std::size_t kRecentSounds = 256;
/// A tune cut off mid-wave clicks, and so does one started from silence on its first sample, which carries the ringing
/// of its last bar round to the start of the loop. So a tune fades in, and out when it stops; the next one waits for
/// that to end, since SDL_mixer holds the caller a tenth of a second to start a tune over one that fades. It fades a
/// buffer at a time, in even steps: eight or nine in, the last out a seventeenth of the way.
constexpr int kFadeInMilliseconds = 100;
constexpr int kFadeOutMilliseconds = 200;

std::map<std::string, Sound, std::less<>> sounds;
std::vector<std::string> recent;
bool hasDevice = false;
Mix_Music* stream = nullptr;
const Sound* streamed = nullptr;
int streamLoops = 1;
/// Loaded, and waiting for the tune before to fade out.
bool streamWaits = false;
Mix_Music* fadingOut = nullptr;
/// Where the music's volume is going.
int musicVolume = MIX_MAX_VOLUME;

/// A change of the music's volume, which would click as well, goes a frame at a time in steps even in loudness: up by
/// half, down by a quarter, and at least one of the mixer's 128, so that the first and the last step are the smallest.
int volumeStepFrom(int now) {
    if (now < musicVolume) return std::min(musicVolume, now + std::max(1, now / 2));
    return std::max(musicVolume, now - std::max(1, now / 4));
}
Ref<AudioSource> streamingSource;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

/// Channels carry their source's slot as their group, so that a source can stop what it started.
int groupOf(const AudioSource& source) {
    return static_cast<int>(source.handle().slot);
}

void remember(const Sound& sound) {
    if (recent.size() == kRecentSounds) recent.erase(recent.begin());
    recent.push_back(sound.name);
}

void reportUnreadable(const Sound& sound) {
    report("cannot play " + sound.path + ": " + Mix_GetError());
}

/// Only once no tune sounds, so that neither freeing nor starting one waits for a fade.
void startStream() {
    if (fadingOut) Mix_FreeMusic(std::exchange(fadingOut, nullptr));
    streamWaits = false;
    if (Mix_FadeInMusic(stream, streamLoops, kFadeInMilliseconds) != 0) reportUnreadable(*streamed);
}

void stopStream() {
    streamingSource = nullptr;
    if (!stream) return;
    if (!streamWaits && Mix_PlayingMusic()) {
        Mix_FadeOutMusic(kFadeOutMilliseconds);
        fadingOut = std::exchange(stream, nullptr);
    } else {
        Mix_FreeMusic(std::exchange(stream, nullptr));
    }
    streamWaits = false;
}

/// On the audio thread. The mix is in floats so that it can pass full scale before it gets here.
void limitMix(void*, Uint8* bytes, int size) {
    static Limiter limiter;
    limiter.process({reinterpret_cast<float*>(bytes), static_cast<std::size_t>(size) / sizeof(float)});
}

void indexSounds() {
    std::error_code noFolder;
    for (const auto& file : std::filesystem::directory_iterator(programFolder() + "/audio", noFolder)) {
        const std::filesystem::path& path = file.path();
        if (path.extension() == ".ogg" || path.extension() == ".wav") sounds[path.stem()] = {path.stem(), path};
    }
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, 2, kBufferSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

/// ALSA reaches a card through /dev/snd; without one, its failed open fills the terminal with errors.
bool hasSoundCard() {
    std::error_code noFolder;
    for (const auto& file : std::filesystem::directory_iterator("/dev/snd", noFolder))
        if (file.path().filename().string().starts_with("controlC")) return true;
    return false;
}

/// SDL would settle on the first driver that starts, even one that then cannot open a device. Each is tried in SDL's
/// own order until one opens, leaving out the two that SDL keeps for when they are asked for by name (a file and
/// silence) and, on a machine without a sound card, the two that would only reach for one through ALSA.
bool openDevice() {
    if (const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER); named && *named) return openMixer();
    const bool skipsAlsa = !hasSoundCard();
    for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index) {
        const char* const name = SDL_GetAudioDriver(index);
        const std::string_view driver = name;
        if (driver == "disk" || driver == "dummy" || (skipsAlsa && (driver == "alsa" || driver == "sndio"))) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        const bool opened = openMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (opened) return true;
    }
    return false;
}

}  // namespace

void openAudio(bool withDevice) {
    indexSounds();
    hasDevice = withDevice && openDevice();
    if (hasDevice) {
        Mix_AllocateChannels(kChannels);
        Mix_SetPostMix(limitMix, nullptr);
    }
    if (withDevice && !hasDevice) report("no audio device; playing without sound");
}

void updateAudio() {
    if (!hasDevice) return;
    if (const int now = Mix_VolumeMusic(-1); now != musicVolume) Mix_VolumeMusic(volumeStepFrom(now));
    if (!Mix_PlayingMusic() && (streamWaits || fadingOut)) {
        if (streamWaits) return startStream();
        Mix_FreeMusic(std::exchange(fadingOut, nullptr));
    }
}

void closeAudio() {
    if (!std::exchange(hasDevice, false)) return;
    stopStream();
    Mix_HaltMusic();
    if (fadingOut) Mix_FreeMusic(std::exchange(fadingOut, nullptr));
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : sounds) Mix_FreeChunk(std::exchange(sound.decoded, nullptr));
    Mix_CloseAudio();
}

const Sound* findSound(std::string_view name) {
    if (const auto found = sounds.find(name); found != sounds.end()) return &found->second;
    recordMissingAsset("sound", name);
    return nullptr;
}

void preloadSound(const Sound* sound) {
    if (!sound || !hasDevice || std::exchange(sound->triedDecoding, true)) return;
    sound->decoded = Mix_LoadWAV(sound->path.c_str());
    if (!sound->decoded) reportUnreadable(*sound);
}

const std::string& soundName(const Sound& sound) {
    return sound.name;
}

const std::vector<std::string>& recentSounds() {
    return recent;
}

void AudioSource::play() {
    if (clip || streamingSource == this) stopStream();
    if (!clip) return;
    remember(*clip);
    streamingSource = this;
    if (!hasDevice) return;
    stream = Mix_LoadMUS(clip->path.c_str());
    if (!stream) return reportUnreadable(*clip);
    streamed = clip;
    streamLoops = loop ? -1 : 1;
    Mix_VolumeMusic(musicVolume = mixerVolume(volume_));
    if (Mix_PlayingMusic()) {
        streamWaits = true;
    } else {
        startStream();
    }
}

void AudioSource::playOneShot(const Sound* sound) {
    if (!sound) return;
    remember(*sound);
    preloadSound(sound);
    if (!sound->decoded) return;
    const int freeChannel = Mix_GroupAvailable(-1);
    const int channel = freeChannel >= 0 ? freeChannel : Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_GroupChannel(channel, groupOf(*this));
    Mix_Volume(channel, mixerVolume(volume_));
    Mix_PlayChannel(channel, sound->decoded, 0);
}

void AudioSource::stop() {
    if (streamingSource == this) stopStream();
    if (hasDevice) Mix_HaltGroup(groupOf(*this));
}

bool AudioSource::isPlaying() const {
    return streamingSource == this && (!hasDevice || (stream && (streamWaits || Mix_PlayingMusic())));
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (streamingSource == this) musicVolume = mixerVolume(volume_);
}

}  // namespace engine
