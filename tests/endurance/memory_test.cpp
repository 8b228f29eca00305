#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "tools/common/game_run.h"
#include "tools/common/stage_run.h"
#include "ui/ui_canvases.h"

// Null unless AddressSanitizer has taken the place of malloc.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

constexpr double kMegabyte = 1 << 20;

bool isSanitized() {
    return __sanitizer_get_current_allocated_bytes != nullptr;
}

double heapMegabytes() {
    if (isSanitized()) return __sanitizer_get_current_allocated_bytes() / kMegabyte;
    const struct mallinfo2 heap = mallinfo2();
    return (heap.uordblks + heap.hblkhd) / kMegabyte;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024 / kMegabyte;
}

/// A clip is built the first time it is played, and which moves a fight plays changes with its course, so some are
/// first met rounds later. Built ahead, they are not taken for growth.
void buildEveryClip() {
    for (const std::string& name : engine::assetNames(engine::AssetKind::Clip)) {
        engine::Animation player;
        player.add(engine::findClip(name));
        player.length(name);
    }
}

/// Plays long enough for the first enemies, hits and effects, then quits to the world map.
void playOpening(int stageID) {
    constexpr int kFightFrames = 240, kPatience = 3000;
    runFrames(2);  // the last bot's controller leaves its slot
    StageRun run({.stageID = stageID});
    int fought = 0;
    const auto playOn = [&] {
        run.advance();
        fought += GameUI::state == GameUI::ST_GAME;
        return fought >= kFightFrames;
    };
    ASSERT_TRUE(runUntil(playOn, kPatience)) << "stage " << stageID;
    UICanvases::Instance->btnQuit();
}

TEST(Memory, IsFlatOverAHundredStageLoads) {
    launchGame();
    engine::setLogEnabled(false);
    buildEveryClip();
    std::vector<double> afterRound;
    for (int round = 0; round < 4; ++round) {
        for (int stageID = 1; stageID <= GameUI::MAX_STAGE_ID; ++stageID) ASSERT_NO_FATAL_FAILURE(playOpening(stageID));
        afterRound.push_back(heapMegabytes());
        std::cout << "After " << (round + 1) * GameUI::MAX_STAGE_ID << " loads the heap holds " << afterRound.back()
                  << " MB; the peak resident size is " << peakResidentMegabytes() << " MB\n";
    }
    // The first round fills the caches of templates.
    EXPECT_LT(afterRound.back() - afterRound.front(), 0.25);
    if (isSanitized()) return;
    EXPECT_LT(peakResidentMegabytes(), 150);
}

}  // namespace
