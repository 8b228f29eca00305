// Opening sound for a real window: the driver that SDL is told to use, or the first that opens, or one plain line.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

struct AudioDevice : testing::Test {
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { closeApplication(); }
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
