// Real clients and a real relay, on loopback.
#include <gtest/gtest.h>

#include "platform/network/link.h"
#include "platform/network/wire/messages.h"
#include "server/listen_error.h"
#include "server/relay/relay_host.h"
#include "tests/support/net_peer.h"
#include "tools/common/lossy_proxy.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

class Rooms : public testing::Test {
protected:
    /// A bare connection that has asked to join "den"; false when it could not connect.
    bool dialIntoDen(Link& link, const std::string& user) {
        std::string packet;
        if (!waitUntil([&] { return link.poll(packet) == Link::Signal::Opened; })) return false;
        link.send(wire::encodeForRelay(wire::Hello{.ticket = {"us", "1.0", user}}));
        link.send(wire::encodeForRelay(wire::JoinRoom{"den", user}));
        return true;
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
    using Clock = std::chrono::steady_clock;
    NetPeer bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den") && bob.join("den") && cy.join("den"));
    // A narrow window of packets on their way to it, which it acknowledges once a second.
    const wire::Host slow = wire::openHost(nullptr, 1);
    slow->incomingBandwidth = 4096;
    ENetAddress relayAddress{.port = static_cast<enet_uint16>(port)};
    enet_address_set_host_ip(&relayAddress, "127.0.0.1");
    ENetPeer* link = enet_host_connect(slow.get(), &relayAddress, 1, 0);
    bool isOpen = false;
    const auto glance = [&] {
        for (ENetEvent event; enet_host_service(slow.get(), &event, 0) > 0;) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            isOpen |= event.type == ENET_EVENT_TYPE_CONNECT;
        }
    };
    ASSERT_TRUE(waitUntil([&] { return isOpen; }, glance));
    wire::send(link, wire::encodeForRelay(wire::Hello{.ticket = {"us", "1.0", "slow"}}));
    wire::send(link, wire::encodeForRelay(wire::JoinRoom{"den", "slow"}));
    ASSERT_TRUE(waitUntil([&] { return std::ranges::count(ann.events, "joined 4") > 0; }, glance));

    const RemoteCall flood{"flood", {std::string(8000, 'x')}};
    auto nextFlood = Clock::now(), nextGlance = Clock::now();
    const auto floodAndGlance = [&] {
        if (Clock::now() >= nextFlood) {
            for (NetPeer* peer : {&ann, &bob, &cy}) peer->callAll(flood);
            nextFlood += std::chrono::milliseconds(50);
        }
        if (Clock::now() >= nextGlance) {
            glance();
            nextGlance += std::chrono::seconds(1);
        }
    };
    EXPECT_TRUE(waitUntil([&] { return std::ranges::count(ann.events, "left 4") > 0; }, floodAndGlance));
    for (const NetPeer* peer : {&ann, &bob, &cy}) EXPECT_EQ(peer->players().size(), 3u);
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
