#pragma once

#include <gtest/gtest.h>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "server/relay/relay_host.h"
#include "stages/map_manager.h"
#include "tests/support/net_peer.h"

/// Runs the game's frames, and the other players, until the condition holds.
bool playUntil(const std::function<bool()>& condition);

/// A press of the mouse in the middle of a control.
void press(const Object* control);

/// The whole game, in the lobby of a relay of its own.
class OnlineGame : public testing::Test {
protected:
    static constexpr int kStage = 8;

    void SetUp() override;

    static bool isInLobby();
    static Object* onScreen(std::string_view path) { return GameUI::objUI->find(path); }

    /// The game creates a room and starts a fight in it.
    void hostStage();
    /// `host` creates a room that the lobby lists, and the game clicks it. No game status is sent.
    void joinRoomOf(NetPeer& host);
    /// Returns once the game has dealt with the call.
    void callGame(NetPeer& from, const engine::RemoteCall& call);

    /// A room as the game would create it.
    static engine::RoomOptions roomOf(const std::string& host, const std::string& map);
    static engine::RemoteCall gameStatus(const std::string& fighters = "", const std::string& dead = "");

    std::optional<server::RelayHost> relay{std::in_place, "127.0.0.1", 0};
    const int port = relay->port();
};
