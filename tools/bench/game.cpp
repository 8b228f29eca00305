#include "tools/bench/game.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/log.h"
#include "stages/my_camera.h"
#include "tools/common/game_run.h"

void launchOnce() {
    if (Common::common) return;
    engine::setLogEnabled(false);
    launchGame({.display = engine::Display::Offscreen});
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
