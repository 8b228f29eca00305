/*
 * Takes a party of three clients through the transfer dialogs, the lobby's room list, a shared
 * stage and the loss of the server, asking for a screenshot at each stop. The order matters: a
 * hosts the stage that b joins and dies in, while c stays in the lobby to show the rooms and the
 * lost connection there. It checks no values itself and relies on the waits to notice a step that
 * never happens.
 */
#include <fstream>
#include <regex>

#include "director/game_states.h"
#include "tests/online/online_game.h"
#include "tools/common/online/walks.h"
using S = GameStates;
struct Z : OnlineGame {
    using OnlineGame::roomOf;
};
TEST(Zz, Shots) {
    Party party({.clients = 3, .canShoot = true});
    Client &a = party.clients[0], &b = party.clients[1], &c = party.clients[2];
    auto shot = [&](Client& who, std::string n) { party.tell(who, "shoot /tmp/online/s/" + n + ".png"); };
    party.run(100);
    party.tell(c, "click btnSave");
    party.run(100);
    shot(c, "1save");
    party.tell(c, "click btnOK");
    party.tell(c, "click btnLoad");
    party.run(60);
    party.tell(c, "type InputFieldID 7");
    party.tell(c, "type InputFieldCODE abc");
    party.tell(c, "click btnRetrieve");
    party.run(200);
    shot(c, "2load");
    party.tell(c, "click btnNo");
    party.tellAll("novice 8");
    for (auto& x : party.clients) enterLobby(party, x);
    party.run(100);
    shot(c, "3empty");
    hostStage(party, a, 8);
    joinRoom(party, b);
    std::ifstream in(a.arguments[4]);
    std::string t;
    getline(in, t);
    std::smatch m;
    // Takes the digits between a colon and a closing quote as the port, so an address ending in
    // :4000" gives 4000.
    std::regex_search(t, m, std::regex(":([0-9]+)\""));
    int port = std::stoi(m[1]);
    {
        // A deque never moves its elements when it grows at the end. The peers last until this
        // block closes, after the picture of the room list.
        std::deque<NetPeer> peers;
        for (int i = 0; i < 4; ++i) {
            auto& p = peers.emplace_back(port, "WWWWWWWWWWWW");
            // The first peer creates the room and the other three join it, so the list shows a
            // room of four with a wide name.
            if (!i)
                p.create("den", Z::roomOf("WWWWWWWWWWWW", "stage41"));
            else
                p.join("den");
        }
        party.run(100);
        shot(c, "4rooms");
    }
    party.tell(b, "stroll");
    party.await(
        "fall", [&] { return b.sight.deaths == 1; }, 36000);
    party.run(200);
    shot(b, "5respawn");
    party.tell(a, "fight");
    // b is told to fight only after it sees p2 alive again.
    party.await("back", [&] { return b.sight.isAlive("p2"); });
    party.tell(b, "fight");
    party.run(200);
    shot(a, "6fight");
    party.killServer();
    party.speed = 1;
    party.await("lost", [&] { return a.sight.shows("CONNECTION LOST"); });
    party.run(60);
    shot(a, "7lost");
    party.await("lost", [&] { return c.sight.shows("CONNECTION LOST"); });
    party.run(60);
    shot(c, "8lostlobby");
    party.tell(c, "click btnOK");
    awaitScreen(party, c, S::ST_TITLE);
    // The server is gone by now, so this second attempt to connect must end in an error message.
    party.tell(c, "click btnMulti");
    awaitScreen(party, c, S::ST_SELECT);
    party.tell(c, "click btnStart");
    party.run(100);
    shot(c, "9connecting");
    party.await("x", [&] { return c.sight.shows("Error"); });
    shot(c, "9noserver");
}
