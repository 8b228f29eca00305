/*
 * Starts the game in a stage with bots and lets a test steer the fight, by buttons or by knocking
 * fighters out. The bots' run is shared by beginFight, playUntil and press, so beginFight has to
 * come first; winFight and loseFight go by the game's own lists and need no bots.
 */
#include "tests/director/in_stage.h"

#include "platform/ui.h"
#include "world/game_obj.h"

namespace {

/// Never freed: the controllers would outlive the engine.
StageRun* run = nullptr;

}  // namespace

GameSave& record() {
    return GameSave::instance();
}

StageRun& beginFight(const StageOptions& options) {
    launchGame();
    run = new StageRun(options);
    EXPECT_TRUE(playUntilState(GameUI::ST_GAME));
    for (StageBot& bot : run->bots()) bot.pad().send();
    return *run;
}

bool playUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !condition(); ++frame) {
        run->advance();
        runFrames();
    }
    return condition();
}

bool playUntilState(int state, int maxFrames) {
    return playUntil([state] { return GameUI::state == state; }, maxFrames);
}

void press(Pad::Button button) {
    Pad& pad = run->bots().front().pad();
    // This first send holds nothing, so a button the bot kept down is released and the game sees a
    // fresh press.
    pad.send();
    runFrames();
    pad.hold(button);
    pad.send();
    runFrames();
    pad.send();
    runFrames();
}

void knockOut(GameObj* fighter) {
    // A null entry or a fighter already down is skipped, so whole lists can be passed through.
    if (fighter && fighter->hp > 0) fighter->setState(fighter->dieState);
}

void winFight() {
    ASSERT_TRUE(runUntil([] { return !GameUI::bossList.empty(); }, 600));
    for (GameObj* boss : GameUI::bossList) knockOut(boss);
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_STAGECLEAR; }, 400));
}

void loseFight() {
    for (GameObj* fighter : GameUI::playerList) knockOut(fighter);
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAMEOVER; }, 400));
    runFrames(3);
}

std::string textOf(const Object* canvas, std::string_view path) {
    const auto* text = canvas ? canvas->find<engine::Text>(path) : nullptr;
    return text ? text->text : "(no such text)";
}
