#pragma once

#include "director/game_ui.h"
#include "ui/widgets.h"

// The parts of the lobby's canvas. Each is null while another screen is up.

inline Object* lobbyObject(std::string_view path) {
    return childOf(GameUI::objUI, path);
}

template <class T>
T* lobbyPart(std::string_view path) {
    return GameUI::objUI ? GameUI::objUI->find<T>(path) : nullptr;
}
