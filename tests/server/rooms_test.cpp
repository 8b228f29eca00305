// Real clients and a real relay, on loopback.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/network/call_codec.h"
#include "platform/network/link.h"
#include "platform/network/wire/messages.h"
#include "server/listen_error.h"
#include "server/relay/relay_host.h"
#include "tests/support/net_peer.h"
#include "tools/common/lossy_proxy.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

using Clock = std::chrono::steady_clock;

/// Does what it is given when that is due, once in every interval.
struct Every {
    std::chrono::milliseconds interval;
    Clock::time_point next = Clock::now();

    void operator()(const std::function<void()>& action) {
        if (Clock::now() < next) return;
        action();
        next += interval;
    }
};

/// A bare client with a narrow window of packets on their way to it, which takes in what has come only when it glances.
class SlowReader {
public:
    explicit SlowReader(int port) : host_(wire::openHost(nullptr, 1)) {
        host_->incomingBandwidth = 4096;
        ENetAddress relay{.port = static_cast<enet_uint16>(port)};
        enet_address_set_host_ip(&relay, "127.0.0.1");
        peer_ = enet_host_connect(host_.get(), &relay, 1, 0);
    }

    /// Takes in all that has come; false until the connection is open.
    bool glance() {
        for (ENetEvent event; enet_host_service(host_.get(), &event, 0) > 0;) {
            isOpen_ |= event.type == ENET_EVENT_TYPE_CONNECT;
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            if (auto message = wire::decodeFromRelay(wire::bytesOf(event.packet))) received.push_back(*message);
            enet_packet_destroy(event.packet);
        }
        return isOpen_;
    }

    void say(const wire::ClientMessage& message) { wire::send(peer_, wire::encodeForRelay(message)); }

    std::vector<wire::RelayMessage> received;

private:
    wire::Host host_;
    ENetPeer* peer_ = nullptr;
    bool isOpen_ = false;
};

class Rooms : public testing::Test {
protected:
    /// A visible room that lists its map, and fifteen properties as long as the lobby shows.
    static RoomOptions roomOf(const std::string& map) {
        static const std::string kLongText(server::kMaxListedText, 'v');
        RoomOptions options{.properties = {{{"map", map}}}, .listedKeys = {"map"}};
        for (char letter = 'a'; letter < 'a' + 15; ++letter) {
            const std::string key(server::kMaxListedText, letter);
            options.properties.set(key, kLongText);
            options.listedKeys.push_back(key);
        }
        return options;
    }

    /// A bare connection that has asked to join "den"; false when it could not connect.
    bool dialIntoDen(Link& link, const std::string& user) {
        std::string packet;
        if (!waitUntil([&] { return link.poll(packet) == Link::Signal::Opened; })) return false;
        link.send(wire::encodeForRelay(wire::Hello{.ticket = {"us", "1.0", user}}));
        link.send(wire::encodeForRelay(wire::JoinRoom{"den", user}));
        return true;
    }

    /// The slow reader joins "den" as the player of this actor number; false when it could not.
    bool seatInDen(SlowReader& slow, int actorNumber) {
        if (!waitUntil([&] { return slow.glance(); })) return false;
        slow.say(wire::Hello{.ticket = {"us", "1.0", "slow"}});
        slow.say(wire::JoinRoom{"den", "slow"});
        const std::string joined = "joined " + std::to_string(actorNumber);
        return waitUntil([&] { return slow.glance() && std::ranges::count(ann.events, joined) > 0; });
    }

    std::optional<server::RelayHost> relay{std::in_place, "127.0.0.1", 0};
    const int port = relay->port();
    NetPeer ann{port, "Ann"};
};

TEST_F(Rooms, TheLobbyListsOnlyListedPropertiesAndOnlyToItsOwnRegionAndVersion) {
    ASSERT_TRUE(ann.create("den", {.properties = {{{"map", "choosing"}, {"secret", 7}}}, .listedKeys = {"map"}}));
    NetPeer bob(port, "Bob"), abroad(port, "Cy", "eu"), outdated(port, "Di", "us", "0.9");
    ann.setRoomProperties({{{"map", "stage8"}, {"secret", 7}}});

    ASSERT_TRUE(
        waitUntil([&] { return bob.roomList().size() == 1 && bob.roomList()[0].properties.text("map") == "stage8"; }));
    EXPECT_EQ(bob.roomList()[0].playerCount, 1);
    EXPECT_EQ(bob.roomList()[0].properties.find("secret"), nullptr);
    for (NetPeer* stranger : {&abroad, &outdated}) {
        EXPECT_FALSE(stranger->join("den"));
        EXPECT_TRUE(stranger->roomList().empty());
    }
    ASSERT_TRUE(bob.join("den"));
    EXPECT_EQ(bob.roomProperties().number("secret"), 7);
}

TEST_F(Rooms, ARefusalLeavesThePlayerInTheLobbyAndNamesTheRequest) {
    NetPeer bob(port, "Bob");
    ASSERT_TRUE(ann.create("den", {.maxPlayers = 1}));
    EXPECT_FALSE(bob.create("den"));
    EXPECT_FALSE(bob.join("den"));
    bob.joinRandomRoom();
    ASSERT_TRUE(bob.hears("random failed"));
    EXPECT_TRUE(bob.create("lair"));
    EXPECT_EQ(bob.events, (Lines{"connected", "create failed", "join failed", "random failed", "created", "in room"}));
}

TEST_F(Rooms, CallsAndRoomEventsKeepOneOrderAndTheMasterPassesOn) {
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den") && bob.join("den") && cy.join("den"));
    EXPECT_EQ(cy.players()[0].nickName, "Ann");
    EXPECT_TRUE(ann.isMasterClient());

    ann.callAll({"farewell", {7, 1.5f, std::string(3000, 'x'), Vec3{1, 2, 3}, std::monostate{}}});
    EXPECT_EQ(ann.events.back(), "call farewell from 1");
    ann.disconnect();
    EXPECT_EQ(ann.actorNumber(), -1);

    ASSERT_TRUE(bob.hears("master 2") && ann.hears("disconnected"));
    EXPECT_EQ(bob.events, (Lines{"connected", "in room", "joined 3", "call farewell from 1", "left 1", "master 2"}));
    EXPECT_TRUE(bob.isMasterClient());
    const std::vector<CallArgument>& arguments = bob.calls.at(0).call.arguments;
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(std::get<int>(arguments[0]), 7);
    EXPECT_EQ(std::get<float>(arguments[1]), 1.5f);
    EXPECT_EQ(std::get<std::string>(arguments[2]).size(), 3000u);
    EXPECT_EQ(std::get<Vec3>(arguments[3]).z, 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(arguments[4]));

    NetPeer di(port, "Di");
    ASSERT_TRUE(di.join("den"));
    EXPECT_EQ(di.actorNumber(), 4) << "actor numbers are never handed out twice";
}

TEST_F(Rooms, AGarbledCallIsDroppedAndAnOversizedOneEndsOnlyItsSendersConnection) {
    ASSERT_TRUE(ann.create("den"));
    Link vandal(loopbackAddress(port));
    std::string packet;
    ASSERT_TRUE(dialIntoDen(vandal, "vandal"));
    vandal.send(wire::encodeForRelay(wire::Call{{"\xff no call"}}));
    vandal.send(wire::encodeForRelay(wire::Call{{std::string(wire::kMaxClientPacket, 'x')}}));

    EXPECT_TRUE(waitUntil([&] { return vandal.poll(packet) == Link::Signal::Closed; }));
    ASSERT_TRUE(ann.hears("left 2"));
    EXPECT_EQ(ann.events, (Lines{"connected", "created", "in room", "joined 2", "left 2"}));
}

TEST_F(Rooms, OneAddressHoldsOnlyAFewSlotsHoweverManyItAsksFor) {
    const auto hostAt = [](const char* ip, std::size_t peers) {
        ENetAddress address{};
        enet_address_set_host_ip(&address, ip);
        return wire::openHost(&address, peers);
    };
    ENetAddress relayAddress{.port = static_cast<enet_uint16>(port)};
    enet_address_set_host_ip(&relayAddress, "127.0.0.1");
    // More requests than the relay has slots, never completed: each would hold its slot until it timed out.
    const wire::Host forger = hostAt("127.0.0.2", 2100);
    for (std::size_t i = 0; i < forger->peerCount; ++i) enet_host_connect(forger.get(), &relayAddress, 1, 0);
    enet_host_flush(forger.get());
    // Requests that are answered as a real client would.
    const wire::Host eager = hostAt("127.0.0.3", 20);
    for (std::size_t i = 0; i < eager->peerCount; ++i) enet_host_connect(eager.get(), &relayAddress, 1, 0);
    int connected = 0;
    const auto pumpEager = [&] {
        for (ENetEvent event; enet_host_service(eager.get(), &event, 0) > 0;)
            connected += event.type == ENET_EVENT_TYPE_CONNECT;
    };
    ASSERT_TRUE(waitUntil([&] { return connected >= 8; }, pumpEager));
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    waitUntil([&] { return std::chrono::steady_clock::now() > settled; }, pumpEager);
    EXPECT_EQ(connected, 8);

    NetPeer bob(port, "Bob");
    EXPECT_TRUE(bob.create("lair"));
}

TEST_F(Rooms, APlayerWhoFallsSilentIsAnnouncedAsGoneAfterEightSeconds) {
    ASSERT_TRUE(ann.create("den"));
    Link mute(loopbackAddress(port));
    std::string packet;
    ASSERT_TRUE(dialIntoDen(mute, "mute"));
    ASSERT_TRUE(waitUntil([&] { return ann.events.back() == "joined 2"; }, [&] { mute.poll(packet); }));

    // From now on it is never polled, so it answers nothing.
    const auto silenceBegins = std::chrono::steady_clock::now();
    ASSERT_TRUE(ann.hears("left 2"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - silenceBegins).count();
    EXPECT_GT(seconds, 7.0);
    EXPECT_LT(seconds, 9.5);
}

// A client that takes in the others' calls more slowly than they come, though it keeps answering, ends its connection
// once it has fallen far behind: the relay would otherwise hold what it has not taken for as long as it lasts.
TEST_F(Rooms, AClientThatFallsFarBehindTheOthersCallsLeavesAndTheOthersPlayOn) {
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den") && bob.join("den") && cy.join("den"));
    SlowReader slow(port);
    ASSERT_TRUE(seatInDen(slow, 4));

    const RemoteCall flood{"flood", {std::string(8000, 'x')}};
    Every floods{std::chrono::milliseconds(50)}, glances{std::chrono::seconds(1)};
    const auto floodAndGlance = [&] {
        floods([&] {
            for (NetPeer* peer : {&ann, &bob, &cy}) peer->callAll(flood);
        });
        glances([&] { slow.glance(); });
    };
    EXPECT_TRUE(waitUntil([&] { return std::ranges::count(ann.events, "left 4") > 0; }, floodAndGlance));
    for (const NetPeer* peer : {&ann, &bob, &cy}) EXPECT_EQ(peer->players().size(), 3u);
}

// Each packet that waits for a client costs the relay more than its bytes, so the smallest calls, which the allowance
// of bytes lets through by the thousand, count for more: the relay held several times what it meant to for a client
// that fell behind a flood of them, tens of thousands of packets, before it let the client go.
TEST_F(Rooms, AClientThatFallsBehindAFloodOfTheSmallestCallsLeavesAsSoonAsForLargeOnes) {
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den") && bob.join("den") && cy.join("den"));
    SlowReader slow(port);
    ASSERT_TRUE(seatInDen(slow, 4));

    int sent = 0;
    Every floods{std::chrono::milliseconds(10)}, glances{std::chrono::seconds(1)};
    const auto floodAndGlance = [&] {
        floods([&] {
            for (NetPeer* peer : {&ann, &bob, &cy}) {
                for (int i = 0; i < 10; ++i, ++sent) peer->callAll({"f", {}});
            }
        });
        glances([&] { slow.glance(); });
    };
    ASSERT_TRUE(waitUntil([&] { return std::ranges::count(ann.events, "left 4") > 0; }, floodAndGlance)) << sent;
    EXPECT_LT(sent, 15'000);
    for (const NetPeer* peer : {&ann, &bob, &cy}) EXPECT_EQ(peer->players().size(), 3u);
}

// What ENet holds for a slow client is held to what it sends at once, and the rest waits at the relay: it still comes
// in one order, with the room's events in their places among the calls.
TEST_F(Rooms, WhatASlowClientHasYetToTakeComesInOneOrder) {
    NetPeer cy(port, "Cy");
    ASSERT_TRUE(ann.create("den") && cy.join("den"));
    SlowReader slow(port);
    ASSERT_TRUE(seatInDen(slow, 3));

    constexpr int kCalls = 600;
    const auto callUpTo = [&](int from, int to) {
        for (int i = from; i < to; ++i) ann.callAll({"n", {i}});
        ASSERT_TRUE(waitUntil([&] { return std::ssize(cy.calls) == to; }));
    };
    callUpTo(0, kCalls);
    NetPeer bob(port, "Bob");
    ASSERT_TRUE(bob.join("den"));
    callUpTo(kCalls, kCalls + 10);

    // A call's number, or -1 for a player who joined.
    const auto heard = [&] {
        std::vector<int> numbers;
        for (const wire::RelayMessage& message : slow.received) {
            if (std::holds_alternative<wire::PlayerJoined>(message)) numbers.push_back(-1);
            if (const auto* call = std::get_if<wire::RelayedCall>(&message))
                numbers.push_back(std::get<int>(decodeCall(call->payload.bytes)->arguments.at(0)));
        }
        return numbers;
    };
    ASSERT_TRUE(waitUntil([&] { return slow.glance() && heard().size() == kCalls + 11; }));
    std::vector<int> expected(kCalls + 10);
    std::iota(expected.begin(), expected.end(), 0);
    expected.insert(expected.begin() + kCalls, -1);
    EXPECT_EQ(heard(), expected);
}

// Each room list supersedes the one before, so a visitor that takes them in more slowly than the lobby changes is sent
// the latest once it has taken the last, rather than every one in turn, which the relay would hold for it meanwhile.
TEST_F(Rooms, AVisitorThatTakesItsRoomListsSlowlyIsSentOnlyTheLatest) {
    ASSERT_TRUE(ann.create("den", roomOf("0")));
    SlowReader slow(port);
    ASSERT_TRUE(waitUntil([&] { return slow.glance(); }));
    slow.say(wire::Hello{.ticket = {"us", "1.0", "slow"}});
    const auto lists = [&] {
        std::vector<wire::RoomList> lists;
        for (const wire::RelayMessage& message : slow.received)
            if (const auto* list = std::get_if<wire::RoomList>(&message)) lists.push_back(*list);
        return lists;
    };
    ASSERT_TRUE(waitUntil([&] { return slow.glance() && !lists().empty(); }));

    // The room's map changes at every one of the relay's rounds for five seconds, and the visitor, which takes in a few
    // kilobytes a second, looks once a second.
    constexpr int kChanges = 50;
    int changes = 0;
    Every changesOfMap{std::chrono::milliseconds(100)}, glances{std::chrono::seconds(1)};
    ASSERT_TRUE(waitUntil([&] { return changes == kChanges; },
                          [&] {
                              changesOfMap(
                                  [&] { ann.setRoomProperties(roomOf(std::to_string(++changes)).properties); });
                              glances([&] { slow.glance(); });
                          }));
    const auto showsTheLast = [&] {
        slow.glance();
        return !lists().back().rooms.empty() && lists().back().rooms[0].properties.text("map") == "50";
    };
    ASSERT_TRUE(waitUntil(showsTheLast));
    EXPECT_LT(lists().size(), kChanges / 2);
}

TEST_F(Rooms, EveryCallArrivesInOrderOverASlowAndLossyNetwork) {
    const LossyProxy proxy(port, 150, 0.05);
    NetPeer bob(proxy.port(), "Bob"), cy(proxy.port(), "Cy");
    ASSERT_TRUE(bob.create("den") && cy.join("den"));

    constexpr int kCalls = 300;
    int sent = 0;
    const auto sendNext = [&] {
        if (sent < kCalls) bob.callAll({"count", {sent++}});
    };
    ASSERT_TRUE(waitUntil([&] { return cy.calls.size() == kCalls; }, sendNext));
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(std::get<int>(cy.calls[i].call.arguments.at(0)), i);
}

// When a fifth of all packets go missing, now and then one is lost many times in a row. Everything behind it on the one
// ordered channel waits for it: a death that it holds up reaches the others seconds late, and a connection whose
// resends drift apart ends at the silence limit although both ends keep talking.
TEST_F(Rooms, ACallLostSevenTimesInARowStillArrivesWithinSecondsAndNobodyIsDropped) {
    using Clock = std::chrono::steady_clock;
    for (const bool isOnWayBack : {false, true}) {
        SCOPED_TRACE(isOnWayBack ? "lost on its way from the relay" : "lost on its way to the relay");
        LossyProxy proxy(port, 40, 0, {.bytes = "doomed", .times = 7, .isOnWayBack = isOnWayBack});
        NetPeer bob(proxy.port(), "Bob"), cy(proxy.port(), "Cy");
        const std::string room = isOnWayBack ? "far" : "near";
        ASSERT_TRUE(bob.create(room) && cy.join(room));
        // Enough answers for both ends to know the round trip.
        constexpr int kWarmUps = 40;
        int sent = 0;
        const auto sendNext = [&] {
            if (sent < kWarmUps) bob.callAll({"warm", {sent++}});
        };
        ASSERT_TRUE(waitUntil([&] { return cy.calls.size() == kWarmUps; }, sendNext));

        const auto lostAt = Clock::now();
        bob.callAll({"doomed", {}});
        bob.callAll({"behind", {}});
        ASSERT_TRUE(waitUntil([&] { return cy.calls.size() == kWarmUps + 2; }));
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - lostAt).count(), 3.0);
        EXPECT_EQ(proxy.snagsLeft(), 0);
        EXPECT_EQ(cy.calls[kWarmUps].call.name, "doomed");
        EXPECT_EQ(cy.calls[kWarmUps + 1].call.name, "behind");
        EXPECT_EQ(std::ranges::count(bob.events, "left 2") + std::ranges::count(cy.events, "left 1"), 0);
    }
}

TEST_F(Rooms, ARelayThatStopsDisconnectsItsPlayersAndANewConnectionFails) {
    EXPECT_THROW(server::RelayHost("127.0.0.1", port), server::ListenError);
    ASSERT_TRUE(ann.create("den"));
    relay.reset();
    ASSERT_TRUE(ann.hears("disconnected"));
    EXPECT_TRUE(ann.players().empty());

    for (const std::string& address : {std::string("no port"), loopbackAddress(port)}) {
        ann.events.clear();
        ann.connect(address, {});
        ASSERT_TRUE(ann.hears("connect failed")) << address;
        EXPECT_EQ(ann.events.size(), 1u);
    }
}

}  // namespace
