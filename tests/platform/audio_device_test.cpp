// Sound for a real window: the driver that SDL is told to use, or the first that opens, or one plain line; and what
// the device is handed, read back from SDL's driver that writes it to a file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/system/backends.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;

bool hasSoundCard() {
    std::error_code noFolder;
    for (const auto& file : std::filesystem::directory_iterator("/dev/snd", noFolder))
        if (file.path().filename().string().starts_with("controlC")) return true;
    return false;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// Frames run, and the device is fed, for that long.
void runFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        runFrames();
        SDL_Delay(5);
    }
}

constexpr int kRate = 44100;
/// 5 ms, in stereo frames.
constexpr std::size_t kEdge = kRate / 200;

/// The level in dB of full scale of the frames [first, last).
double levelOf(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    double sum = 0;
    for (std::size_t i = 2 * first; i < 2 * last; ++i) sum += samples[i] * samples[i];
    return 10 * std::log10(sum / static_cast<double>(2 * (last - first)) + 1e-30);
}

bool isSilent(const std::vector<float>& samples, std::size_t frame) {
    return samples[2 * frame] == 0 && samples[2 * frame + 1] == 0;
}

struct AudioDevice : testing::Test {
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override {
        if (!closed) closeApplication();
    }
    void close() {
        closeApplication();
        closed = true;
    }
    bool closed = false;
};

TEST_F(AudioDevice, ANamedDriverIsTheOneOpened) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    openEngine({.display = Display::Window});
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(format, AUDIO_F32SYS);
}

TEST_F(AudioDevice, WithoutAnySaysSoInOneLineAndNothingElse) {
    if (hasSoundCard()) GTEST_SKIP() << "this machine has a sound card";
    unsetenv("SDL_AUDIODRIVER");
    // Nor can a sound server answer.
    setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
    setenv("PIPEWIRE_REMOTE", "/nonexistent/pipewire", 1);
    testing::internal::CaptureStderr();
    openEngine({.display = Display::Window});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(countOf(said, "no audio device"), 1) << said;
    EXPECT_EQ(countOf(said, "ALSA"), 0) << said;
    EXPECT_EQ(countOf(said, "\n"), 1) << said;
}

}  // namespace

TEST_F(AudioDevice, TheMusicComesAndGoesWithoutAClick) {
    // One file a process, since suites of several checkouts may run at once.
    const std::string written =
        (std::filesystem::temp_directory_path() / ("brawlvane-music-edges-" + std::to_string(getpid()) + ".raw"))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
    openEngine({.display = Display::Window});
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(std::tuple(rate, format, channels), std::tuple(kRate, AUDIO_F32SYS, 2));
    AudioSource& music = createObject("music").add<AudioSource>();
    music.loop = true;
    music.setVolume(0.5f);
    // Its first sample carries its last bar's ringing, a fifth of full scale.
    music.clip = findSound("bgmtheme");
    runFor(0.2);
    music.play();
    runFor(0.6);
    // As around an advert.
    music.setVolume(0);
    runFor(0.4);
    music.setVolume(0.5f);
    runFor(0.6);
    music.stop();
    runFor(0.4);
    close();

    std::ifstream file(written, std::ios::binary);
    std::vector<float> samples(std::filesystem::file_size(written) / sizeof(float));
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::filesystem::remove(written);
    // Where at least 5 ms of silence meets sound: the first frame of sound, or the first of silence.
    std::vector<std::pair<std::size_t, bool>> edges;
    std::size_t silent = kEdge;
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
        if (!isSilent(samples, frame)) {
            if (silent >= kEdge) edges.emplace_back(frame, true);
            silent = 0;
        } else if (++silent == kEdge && !edges.empty()) {
            edges.emplace_back(frame + 1 - kEdge, false);
        }
    }
    ASSERT_EQ(edges.size(), 4u) << "the start, the volume down and up again, and the stop";
    for (const auto& [frame, starts] : edges) {
        // The tune itself plays at about -25 dB; a cut or a start on a full sample is only a few dB below that.
        const double level = starts ? levelOf(samples, frame, frame + kEdge) : levelOf(samples, frame - kEdge, frame);
        EXPECT_LT(level, -36) << (starts ? "the first" : "the last") << " 5 ms before " << frame / double(kRate)
                              << " s";
        if (starts) {
            EXPECT_GT(levelOf(samples, frame + kRate / 5, frame + kRate / 2), -30) << "the tune after it";
        }
    }
}

TEST_F(AudioDevice, ATuneThatReplacesAnotherPlaysOnceThatOneHasFadedOut) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    openEngine({.display = Display::Window});
    AudioSource& music = createObject("music").add<AudioSource>();
    music.loop = true;
    music.clip = findSound("bgmtheme");
    music.play();
    runFor(0.3);
    music.clip = findSound("bgmring");
    music.play();
    EXPECT_TRUE(music.isPlaying()) << "while the first fades out";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    runFor(0.4);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the second, since the first has long faded";
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
}
