#include "tools/bench/game.h"

#include <utility>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/log.h"
#include "stages/my_camera.h"
#include "tools/common/game_run.h"

namespace {

constexpr int kFirstFrames = 10;

}  // namespace

void launchOnce() {
    static bool launched = false;
    if (std::exchange(launched, true)) return;
    engine::setLogEnabled(false);
    launchGame({.display = engine::Display::Offscreen, .isPaced = true});
    // Whatever the first case, the first frames of a process, which StartUp times, are behind it.
    for (int i = 0; i < kFirstFrames; ++i) engine::runFrame();
}

void returnToTitle() {
    launchOnce();
    runFrames();
    engine::forEachLive<MyCamera>([](MyCamera& camera) { MyCamera::myCamera = &camera; });
    GameUI::gameUI->setEnabled(true);
    GameUI::setState(GameUI::ST_TITLE);
    runFrames(2);
    engine::runFrame();
}
