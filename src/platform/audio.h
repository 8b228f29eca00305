#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace engine {

struct Sound;

/// A cue or a tune by name; null, and recorded as missing, when there is none. Works without an audio device too.
const Sound* findSound(std::string_view name);
/// Decodes a cue ahead of its first use.
void preloadSound(const Sound* sound);
const std::string& soundName(const Sound& sound);

/// For tools and tests: the names of the latest sounds started by any source, oldest first.
const std::vector<std::string>& recentSounds();

class AudioSource : public Component {
public:
    /// What play() plays. It is streamed, and only one source streams at a time.
    const Sound* clip = nullptr;
    bool loop = false;

    /// From the beginning.
    void play();
    /// Mixed over whatever else is sounding. Null plays nothing.
    void playOneShot(const Sound* sound);
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);

private:
    float volume_ = 1;
};

}  // namespace engine
