#include "tools/common/online/walks.h"

#include "director/game_states.h"

namespace {

constexpr int kScreenWaitSteps = 45;

}  // namespace

void awaitScreen(Party& party, const Client& client, int state) {
    party.await(client.name + " to reach state " + std::to_string(state),
                [&] { return client.sight.state == state && client.sight.stateFrame > kScreenWaitSteps; });
}

void awaitLobby(Party& party, const Client& client) {
    awaitScreen(party, client, GameStates::ST_LOBBY);
    party.await(client.name + " to connect", [&] { return client.sight.isInLobby; });
}

void enterLobby(Party& party, Client& client) {
    awaitScreen(party, client, GameStates::ST_TITLE);
    party.tell(client, "click btnMulti");
    awaitScreen(party, client, GameStates::ST_SELECT);
    party.tell(client, "click btnStart");
    awaitLobby(party, client);
    party.tell(client, "type uiLobby/inputField " + client.name);
}

void hostStage(Party& party, Client& host, int stageID) {
    party.tell(host, "click uiLobby/btnNewGame");
    awaitScreen(party, host, GameStates::ST_WORLDMAP);
    party.tell(host, "click stage" + std::to_string(stageID));
    awaitScreen(party, host, GameStates::ST_WORLDMAPOVERLAY);
    party.tell(host, "click btnFight");
}

void joinRoom(Party& party, Client& guest) {
    party.await(guest.name + " to see a room", [&] { return guest.sight.texts.contains("txtRoom"); });
    party.tell(guest, "click btnJoinRoom(Clone)");
    party.await(guest.name + " to enter the fight", [&] { return guest.sight.isAlive(guest.sight.playerID); });
}

void gather(Party& party, const std::string& rank, int stageID, int players) {
    party.tellAll(rank + " " + std::to_string(stageID));
    for (Client& client : party.clients) enterLobby(party, client);
    hostStage(party, party.clients.front(), stageID);
    for (int i = 1; i < players; ++i) joinRoom(party, party.clients[i]);
    awaitScreen(party, party.clients.front(), GameStates::ST_GAME);
}

std::string describeParty(Party& party) {
    party.watcher = nullptr;
    std::string text;
    for (Client* client : party.running())
        text += "--- " + client->name + ", " + client->sight.playerID + "\n" + party.tell(*client, "describe");
    return text;
}
