#include "tools/common/online/hostile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "director/game_states.h"
#include "online/player_names.h"
#include "tools/common/online/party.h"

namespace {

using engine::CallArgument;
using engine::RemoteCall;
using engine::Vec3;

constexpr const char* kRegion = "us";
constexpr const char* kGameVersion = "1.0";
constexpr int kDieState = 11;
constexpr int kFloodCalls = 300;
constexpr int kSeats = 10;
constexpr int kStrikeBeats = 5, kFloodBeats = 60;
const Vec3 kFarAway{Hostile::kForgedX, 50, -3};

/// Everything that a peer may not say about another player's fighter, in that player's name and in its own.
std::vector<RemoteCall> forgeriesAbout(const std::string& victim, const std::string& self) {
    const auto action = [&](const std::string& sender, int state, float hp, int level) {
        return RemoteCall{
            "receiveAction",
            {sender, victim, state, kFarAway, Vec3{0, 90, 0}, Vec3{30, 0, 0}, 1.0f, 1.0f, hp, 7, self, 0, level}};
    };
    const auto grab = [&](const std::string& sender, const std::string& grabber, const std::string& grabbed) {
        return RemoteCall{
            "receiveGrab",
            {sender, grabber, grabbed, "charbanditcharge", kFarAway, Vec3{}, 1.0f, 1.0f, Hostile::kForgedHP, 1, 1}};
    };
    return {
        action(victim, kDieState, Hostile::kForgedHP, 1),
        action(self, 0, Hostile::kForgedHP, 1),
        action(victim, 2, 1e9f, std::numeric_limits<int>::max()),
        grab(victim, victim, "1_1"),
        grab(self, "1_1", victim),
        grab(self, self, victim),
        {"receiveRemove", {victim}},
        {"receiveDead", {victim}},
        {"receiveSpawnPlayer", {victim, Hostile::kForgedNick, 0}},
        {"receiveTransition", {victim, "zone1", "bogus"}},
        {"receiveWound", {victim, victim, 0.0f, 1}},
        {"receiveWound", {self, victim, 0.0f, 1}},
    };
}

/// What only the master, or nobody, may say about the room.
std::vector<RemoteCall> forgeriesAboutTheRoom(const std::string& self) {
    // Far beyond what the game takes, and within what the relay carries.
    const std::string huge(20'000, 'x');
    return {
        {"receiveGameOver"},
        {"receiveRestartMap", {self, kFarAway}},
        {"receiveRestartMap", {"p1", kFarAway}},
        {"receiveGameStatus",
         {1, 0, "p1_" + std::string(Hostile::kForgedNick) + "_0", "p1,p2,p3,p4", kFarAway, kFarAway, 0.0f}},
        {"receiveZone", {Vec3{-1, -1, -1}, Vec3{1, 1, 1}, kFarAway}},
        {"receiveSpawnPlayer", {self, huge, -1}},
        {"receiveSpawnPlayer", {self, Hostile::kForgedNick, 999}},
        {"receiveShowMap", {huge}},
        {"receiveDead", {huge}},
        {"receiveAction", {self}},
        {"receiveAction", {1, 2, 3}},
        {"receiveScore", {std::nanf(""), 1, 1}},
        {"receiveNothingKnown", {huge}},
        {"receiveGrab",
         {self, self, self, huge, Vec3{}, Vec3{}, std::numeric_limits<float>::infinity(), 1.0f, 1.0f, 1, 1}},
    };
}

}  // namespace

Hostile::Hostile(int relayPort, unsigned seed) : address_(fmt::format("127.0.0.1:{}", relayPort)), random_(seed) {
    client_.setListener(this);
    client_.setNickName(kForgedNick);
    client_.connect(address_, {kRegion, kGameVersion, engine::newGuid()});
}

Hostile::~Hostile() {
    client_.setListener(nullptr);
}

void Hostile::pump() {
    client_.pump();
    // Thrown out, it comes back.
    if (client_.state() == engine::NetState::Disconnected) {
        ++reconnections_;
        client_.connect(address_, {kRegion, kGameVersion, engine::newGuid()});
    }
    if (isInRoom() && std::ranges::find(ids_, ownID()) == ids_.end()) ids_.push_back(ownID());
    if (client_.state() != engine::NetState::InLobby) return;
    for (const engine::RoomInfo& room : client_.roomList()) {
        if (room.properties.text("map") != "choosing") return client_.joinRoom(room.name);
    }
}

std::string Hostile::ownID() const {
    return playerObjectID(client_.actorNumber());
}

void Hostile::send(const RemoteCall& call) {
    client_.callAll(call);
    ++callsSent_;
}

void Hostile::strike(const std::vector<std::string>& victims) {
    if (!isInRoom()) return;
    const std::string self = ownID();
    for (const std::string& victim : victims) {
        for (const RemoteCall& call : forgeriesAbout(victim, self)) send(call);
    }
    for (int seat = 0; seat < kSeats; ++seat) send({"receiveScore", {seat, kForgedDamage, 99}});
    std::vector<RemoteCall> room = forgeriesAboutTheRoom(self);
    // Out of order: the room's calls come in a new order each time.
    std::ranges::shuffle(room, random_);
    for (const RemoteCall& call : room) send(call);
    // Only the master may change the room; the relay should see to that.
    client_.setRoomProperties({{{"map", "choosing"}, {"maxPlayer", 16}, {"tunedFor", 4}, {"name", kForgedNick}}});
    client_.pump();
}

void Hostile::flood() {
    if (!isInRoom()) return;
    for (int i = 0; i < kFloodCalls; ++i) {
        const std::string key = fmt::format("flood{}", serial_++);
        send({"receiveShowMap", {key}});
        send({"receiveDead", {key}});
    }
    client_.pump();
}

namespace {

bool hasLeftTheFight(int state) {
    using S = GameStates;
    constexpr int kOutOfTheFight[] = {S::ST_GAMEOVER,   S::ST_LOBBY,           S::ST_TITLE,
                                      S::ST_DISCONNECT, S::ST_DISCONNECTLOBBY, S::ST_LEAVEGAMEMULTI};
    return std::ranges::count(kOutOfTheFight, state) > 0;
}

}  // namespace

Onslaught::Onslaught(Party& party) : party_(party), hostile_(party.relayPort()) {
    judge_ = std::exchange(party.watcher, [this] {
        if (judge_) judge_();
        onBeat();
    });
    party.await("the hostile peer to join", [this] {
        hostile_.pump();
        return hostile_.isInRoom();
    });
}

Onslaught::~Onslaught() {
    party_.watcher = judge_;
}

void Onslaught::onBeat() {
    hostile_.pump();
    if (++beats_ % kStrikeBeats == 0) hostile_.strike(victims_);
    if (beats_ % kFloodBeats == 0) hostile_.flood();
    // A client is watched from its first step in the fight on.
    for (const Client* client : party_.running()) {
        if (!seats_.contains(client->name) && client->sight.state == GameStates::ST_GAME) {
            victims_.push_back(client->sight.playerID);
            seats_[client->name] = client->sight.seat;
        }
    }
    for (const Client* client : party_.running())
        if (seats_.contains(client->name)) inspect(client->name, client->sight);
}

void Onslaught::inspect(const std::string& client, const Sight& sight) {
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error(fmt::format("After {} hostile calls, {} {}", hostile_.callsSent(), client, what));
    };
    if (hasLeftTheFight(sight.state)) fail(fmt::format("has left the fight for state {}", sight.state));
    if (sight.seat != seats_.at(client))
        fail(fmt::format("has moved from seat {} to {}", seats_.at(client), sight.seat));
    for (const std::string& victim : victims_) {
        const auto seen = sight.fighters.find(victim);
        if (seen == sight.fighters.end()) continue;
        if (std::fabs(seen->second.x - Hostile::kForgedX) < 1000 || seen->second.hp == Hostile::kForgedHP)
            fail(fmt::format("sees {} where or as the hostile peer said (x {}, hp {})", victim, seen->second.x,
                             seen->second.hp));
    }
    for (const auto& [name, seat] : seats_) {
        if (seat >= 0 && seat < std::ssize(sight.damages) && sight.damages[seat] == Hostile::kForgedDamage)
            fail(fmt::format("shows a forged score at {}'s seat {}", name, seat));
    }
    for (const std::string& id : hostile_.ids()) {
        if (sight.fighters.contains(id)) fail("has let the hostile peer place a fighter, " + id);
    }
}
