/*
 * Connects test clients to a relay and logs what they are told. The blocking calls go through
 * waitUntil, which pumps all living peers and not just the one that waits, so several peers in one
 * thread can answer each other. Peers enter that list on construction and leave it on destruction,
 * which keeps dead pointers out.
 */
#include "tests/support/net_peer.h"

#include <algorithm>
#include <chrono>
#include <thread>

using engine::NetState;

namespace {

std::vector<NetPeer*> livingPeers;

}  // namespace

bool waitUntil(const std::function<bool()>& done, const std::function<void()>& work) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // Asked before the first pump, so a condition that already holds returns at once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
        for (NetPeer* peer : livingPeers) peer->pump();
        if (work) work();
    }
    return true;
}

std::string loopbackAddress(int port) {
    return "127.0.0.1:" + std::to_string(port);
}

NetPeer::NetPeer(int port, const std::string& nick, const std::string& region, const std::string& version) {
    // Joining the list comes first, as the wait below pumps only listed peers; the listener is set
    // before connecting so that no early event is lost.
    livingPeers.push_back(this);
    setListener(this);
    setNickName(nick);
    connect(loopbackAddress(port), {region, version, engine::newGuid()});
    waitUntil([this] { return state() != NetState::Connecting; });
}

NetPeer::~NetPeer() {
    std::erase(livingPeers, this);
}

bool NetPeer::awaitAnswer() {
    waitUntil([this] { return state() != NetState::Joining; });
    // After a timeout this is simply false.
    return inRoom();
}

bool NetPeer::create(const std::string& room, const engine::RoomOptions& options) {
    createRoom(room, options);
    return awaitAnswer();
}

bool NetPeer::join(const std::string& room) {
    joinRoom(room);
    return awaitAnswer();
}

bool NetPeer::hears(const std::string& event) {
    // Searches the whole log, so an event from before the call counts too.
    return waitUntil([&] { return std::ranges::count(events, event) > 0; });
}

std::vector<engine::RemoteCall> NetPeer::callsNamed(const std::string& name) const {
    std::vector<engine::RemoteCall> found;
    for (const auto& [sender, call] : calls) {
        if (sender != actorNumber() && call.name == name) found.push_back(call);
    }
    return found;
}

void NetPeer::onPlayerJoined(const engine::NetPlayer& player) {
    events.push_back("joined " + std::to_string(player.actorNumber));
}

void NetPeer::onPlayerLeft(const engine::NetPlayer& player) {
    events.push_back("left " + std::to_string(player.actorNumber));
}

void NetPeer::onRemoteCall(int sender, const engine::RemoteCall& call) {
    events.push_back("call " + call.name + " from " + std::to_string(sender));
    calls.push_back({sender, call});
}
