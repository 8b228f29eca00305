// TandorMenu's connection: making it, switching it to another region, and losing it.
#include "core/common.h"
#include "director/game_ui.h"
#include "online/lobby_canvas.h"
#include "online/servers.h"
#include "online/tandor_menu.h"
#include "platform/routine.h"
#include "saves/game_save.h"

using engine::NetState;
using engine::network;

namespace {

constexpr const char* kGameVersion = "1.0";
// The comic's index is the state minus `ST_STORY0` minus 2, so 6 gives 4, the final chapter.
constexpr int kEndingComic = GameUI::ST_STORY0 + 6;

bool isLeavingOnPurpose(int state) {
    return state == GameUI::ST_LEAVELOBBY || state == GameUI::ST_SELECT || state == kEndingComic;
}

}  // namespace

void TandorMenu::onCreate() {
    tandorMenu = this;
    playerList.clear();
    network().setListener(this);
}

void TandorMenu::onDestroy() {
    // A newer menu may have registered itself already; its listener must stay.
    if (tandorMenu == this) network().setListener(nullptr);
}

void TandorMenu::StartLobby() {
    // Stops an attempt still under way, so that two never wait on the same connection.
    stopAllRoutines();
    startRoutine(doStartLobby());
}

Routine TandorMenu::doStartLobby() {
    playerList.clear();
    announcedFighters.clear();
    playersBeforeRestart.clear();
    connectFailed = false;
    // The new connection may be opened only once the old one is fully down, so the routine waits
    // frame by frame.
    network().disconnect();
    while (network().state() != NetState::Disconnected) co_await engine::nextFrame();

    const Region& chosen = chosenRegion();
    for (const Region& region : kRegions) {
        if (&region != &chosen) updateCountryIcon(lobbyObject(region.button), true);
    }
    network().connect(relayAddress(chosen), {chosen.code, kGameVersion, engine::newGuid()});
    checkPlayerName();
}

void TandorMenu::Disconnect() {
    // With the connection gone already no callback will come, and that state has no other way out.
    if (network().state() == NetState::Disconnected && GameUI::state == GameUI::ST_LEAVEGAMEMULTI) {
        GameUI::setState(GameUI::ST_LOBBY);
    }
    network().disconnect();
}

void TandorMenu::back() {
    Common::PlayForcedSound("click1");
    // The state changes before the connection drops, so that `onDisconnected` takes this for
    // leaving on purpose and reports no loss.
    GameUI::setState(GameUI::ST_LEAVELOBBY);
    Disconnect();
}

void TandorMenu::switchRegion(int regionID) {
    // Set before `Disconnect`, so that the callback it causes is swallowed. If no callback comes,
    // the outcome of the next connection attempt clears the flag.
    switchServer = true;
    GameSave::instance().regionID = regionID;
    isScrollEnabled = false;
    Disconnect();
    GameUI::setState(GameUI::ST_LOBBY);
}

void TandorMenu::onConnected() {
    switchServer = false;
}

void TandorMenu::onConnectFailed(engine::ConnectFailure) {
    switchServer = false;
    connectFailed = true;
    isScrollEnabled = true;
}

void TandorMenu::onDisconnected() {
    // Reads and clears the flag in one go: it excuses a single disconnection, and the next one is
    // handled as usual.
    if (std::exchange(switchServer, false)) return;
    isScrollEnabled = true;
    if (GameUI::state == GameUI::ST_LEAVEGAMEMULTI) {
        GameUI::setState(GameUI::ST_LOBBY);
    } else if (GameUI::isMulti && !isLeavingOnPurpose(GameUI::state)) {
        // A loss in the lobby and a loss elsewhere in multiplayer lead to different states;
        // outside multiplayer the state stays as it is.
        GameUI::setState(GameUI::state == GameUI::ST_LOBBY ? GameUI::ST_DISCONNECTLOBBY : GameUI::ST_DISCONNECT);
    }
}
