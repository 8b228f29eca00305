#include <algorithm>
#include <chrono>
#include <span>
#include <string_view>

#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/state_blocks.h"
#include "platform/assets.h"

namespace {

/// A frame's share of building them, beside what a settled menu draws anyway.
constexpr std::chrono::microseconds kPreparationPerFrame{1500};

struct ScreensAhead {
    int state;
    std::span<const std::string_view> canvases;
};

/// The canvases that a screen's buttons lead to, and those further on. A built template stays for good, so the world
/// map readies every screen that a stage, a shop or the comic opens.
constexpr std::string_view kFromTitle[] = {"uiWorldMapLinear"};
constexpr std::string_view kFromWorldMap[] = {"uiWorldMapOverlay", "uiCharSelectNew", "uiStore",     "uiWeapon",
                                              "uiOutfit",          "comic",           "uiStageClear"};
constexpr ScreensAhead kScreensAhead[] = {{GameUI::ST_TITLE, kFromTitle}, {GameUI::ST_WORLDMAP, kFromWorldMap}};

}  // namespace

void prepareScreensAhead() {
    if (GameUI::stateFrame <= GameUI::kMenuSettleSteps || !hasFadeSettled()) return;
    const auto ahead = std::ranges::find(kScreensAhead, GameUI::state, &ScreensAhead::state);
    if (ahead == std::end(kScreensAhead)) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kPreparationPerFrame;
    for (const std::string_view canvas : ahead->canvases) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !engine::prepareTemplate(canvas, left)) return;
    }
}
