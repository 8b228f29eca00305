/*
 * Plays the real game from inside a test by clicking its own controls, while NetPeer objects act
 * as the other players over a relay on loopback. SetUp leaves the game in the lobby; a test then
 * calls hostStage or joinRoomOf, and after that callGame to send a peer's remote call. The waits
 * run whole frames until a condition holds, except in callGame, which pumps the network alone.
 */
#include "tests/online/online_game.h"

#include <fmt/format.h>

#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/virtual_input.h"
#include "tools/common/game_run.h"

namespace devices = engine::virtual_input;
using engine::network;

bool playUntil(const std::function<bool()>& condition) {
    return waitUntil(condition, [] { runFrames(); });
}

// A null control records a failure and returns from here only, so the calling test carries on.
void press(const Object* control) {
    ASSERT_NE(control, nullptr);
    devices::moveMouse(engine::screenRect(*control).center());
    // Frames run after the press and again after the release, so the game gets to see both states.
    for (const bool down : {true, false}) {
        devices::setMouseButton(down);
        runFrames();
    }
}

void OnlineGame::SetUp() {
    launchGame();
    engine::overrideSettings(fmt::format(
        R"({{"servers": {{"regions": {{"us": "{0}", "jp": "{0}", "eu": "nowhere"}}}}}})", loopbackAddress(port)));
    runFrames(2);
    GameUI::isMulti = true;
    GameUI::setState(GameUI::ST_LOBBY);
    ASSERT_TRUE(playUntil(isInLobby));
}

bool OnlineGame::isInLobby() {
    return GameUI::state == GameUI::ST_LOBBY && network().state() == engine::NetState::InLobby;
}

void OnlineGame::hostStage() {
    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_WORLDMAP; }));
    runFrames(2);
    GameUI::stageID = kStage;
    GameUI::setState(GameUI::ST_READY);
    ASSERT_TRUE(playUntil([] { return GameUI::state == GameUI::ST_GAME; }));
}

void OnlineGame::joinRoomOf(NetPeer& host) {
    ASSERT_TRUE(host.create("den", roomOf(host.nickName(), "stage8")));
    ASSERT_TRUE(playUntil([] { return !TandorMenu::tandorMenu->buttonList.empty(); }));
    // Takes the first button in the list, so the host's room must be the first one listed.
    press(TandorMenu::tandorMenu->buttonList[0]);
    ASSERT_TRUE(playUntil([] { return network().inRoom(); }));
}

void OnlineGame::callGame(NetPeer& from, const engine::RemoteCall& call) {
    // Only the network is pumped, so that no step changes what the call left behind.
    static int serial = 0;
    // The static counter gives each call a marker of its own. The marker is sent after the call
    // under test, so once it shows up in visibleMap, the earlier call has been handled too.
    const std::string marker = "marker" + std::to_string(++serial);
    from.callAll(call);
    from.callAll({"receiveShowMap", {marker}});
    ASSERT_TRUE(waitUntil([&] { return GameUI::gameUI->visibleMap.contains(marker); }, engine::pumpNetwork));
    // The map holds only so many keys from others.
    GameUI::gameUI->visibleMap.erase(marker);
}

engine::RoomOptions OnlineGame::roomOf(const std::string& host, const std::string& map) {
    return {.properties = {{{"map", map}, {"name", host}}}, .listedKeys = {"map", "name"}};
}

engine::RemoteCall OnlineGame::gameStatus(const std::string& fighters, const std::string& dead) {
    return {"receiveGameStatus", {kStage, 2, fighters, dead, Vec3{1, 2, 0}, Vec3{3, 15, -30}, 0.0f}};
}
