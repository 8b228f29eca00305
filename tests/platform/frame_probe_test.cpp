#include "platform/frame_probe.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine::probe {
namespace {

double threadMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

class FrameProbe : public testing::Test {
protected:
    FrameProbe() {
        isOn = true;
        beginFrame();
    }
    ~FrameProbe() override {
        endFrame();
        isOn = false;
    }
};

// A piece tells the marking thread's own time from its waits: a wait for the driver or the rasteriser runs next to
// nothing, work runs all of it.
TEST_F(FrameProbe, PieceTellsWorkFromWaiting) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    mark("waited");
    for (const double from = threadMs(); threadMs() - from < 5;) {
    }
    mark("worked");
    const FrameRecord record = endFrame();
    ASSERT_EQ(record.pieces.size(), 2u);
    EXPECT_EQ(record.pieces[0].name, "waited");
    EXPECT_GE(record.pieces[0].ms, 20);
    EXPECT_LT(record.pieces[0].ranMs, 5);
    EXPECT_EQ(record.pieces[1].name, "worked");
    EXPECT_GE(record.pieces[1].ranMs, 5);
    EXPECT_GE(record.pieces[1].ms, record.pieces[1].ranMs - 0.1);
}

// What a frame made is summed by kind however its name was spelt out, from any thread, in the order first met, and
// forgotten with the frame; with the probe off nothing is counted.
TEST_F(FrameProbe, TalliesWhatTheFrameMade) {
    tally("meshes");
    const std::string sameName = "meshes";
    std::thread([&] {
        tally("kB of buffers", 1.5);
        tally(sameName, 2);
    }).join();
    FrameRecord record = endFrame();
    ASSERT_EQ(record.made.size(), 2u);
    EXPECT_EQ(record.made[0].first, "meshes");
    EXPECT_EQ(record.made[0].second, 3);
    EXPECT_EQ(record.made[1].first, "kB of buffers");
    EXPECT_EQ(record.made[1].second, 1.5);

    beginFrame();
    EXPECT_TRUE(endFrame().made.empty());
    isOn = false;
    tally("meshes");
    EXPECT_TRUE(endFrame().made.empty());
}

}  // namespace
}  // namespace engine::probe
