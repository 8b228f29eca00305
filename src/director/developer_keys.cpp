/*
 * Lets a player whose name passes the developer test kill the enemy side or the local players by
 * key or button. The name is tested last, so the setting is read only after a press.
 */
#include <algorithm>

#include "director/developer.h"
#include "director/game_ui.h"
#include "director/overlay.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "stages/map_manager.h"
#include "world/teams.h"

namespace {

bool isDeveloper() {
    return hasDeveloperName("developer.stagePrefix");
}

/// Whoever asked is spared, unless nobody else is left.
void killLocalSide(int asker) {
    const auto isAlive = [](const GameObj* fighter) { return fighter && fighter->hp > 0; };
    // With one fighter left alive, -1 matches no index, so the whole list falls, the asker
    // included.
    if (std::ranges::count_if(GameUI::playerList, isAlive) == 1) asker = -1;
    for (int i = 0; i < std::ssize(GameUI::playerList); ++i) {
        GameObj* fighter = GameUI::playerList[i];
        if (!fighter || i == asker) continue;
        fighter->hp = 0;
        fighter->setState(fighter->dieState);
        if (i == 0) fighter->sendAction();
    }
}

}  // namespace

void readDeveloperKeys() {
    const bool nukes = engine::keyWentDown(engine::Key::X) || GameUI::getButtonDownAny("NUKE", 0);
    if (nukes && isDeveloper()) MapManager::nuke(kFirstEnemyTeam, false);
    // The die request is taken from Layout events alone, while the nuke above is read on any
    // event.
    if (engine::guiEvent() != engine::GuiEvent::Layout) return;
    const int asker = GameUI::getButtonDownAnyID("DIE");
    if ((engine::keyWentDown(engine::Key::Z) || asker >= 0) && isDeveloper()) killLocalSide(asker);
}
