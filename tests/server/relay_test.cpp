// The relay's rules, fed with packets and a clock by hand.
#include "server/relay/relay.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::wire;
using server::ClientID;

class RelayRules : public testing::Test, private server::Outbox {
protected:
    void say(ClientID from, const ClientMessage& message) { relay.receive(from, encodeForRelay(message)); }
    void greet(ClientID client, const std::string& user) { say(client, Hello{.ticket = {"us", "1.0", user}}); }

    /// The actor number, or -1 when refused.
    int join(ClientID client, const std::string& user) {
        greet(client, user);
        say(client, JoinRoom{"den", user});
        const auto* joined = std::get_if<Joined>(&inbox[client].back());
        return joined ? joined->actorNumber : -1;
    }

    void create(const engine::RoomOptions& options) {
        greet(0, "host");
        say(0, CreateRoom{"den", "host", options});
    }

    server::Relay relay{*this};
    std::map<ClientID, std::vector<RelayMessage>> inbox;
    std::set<ClientID> expelled;

private:
    void send(ClientID to, std::string_view packet) override { inbox[to].push_back(decodeFromRelay(packet).value()); }
    void expel(ClientID client) override { expelled.insert(client); }
};

TEST_F(RelayRules, ThePlaceOfAPlayerWhoLeftIsKeptForItsTimeToLive) {
    create({.maxPlayers = 2, .playerTtlMs = 1000});
    ASSERT_EQ(join(1, "guest"), 2);
    relay.disconnect(1);
    relay.advanceTo(900);
    EXPECT_EQ(join(2, "other"), -1);
    EXPECT_EQ(join(3, "guest"), 2);
    relay.disconnect(3);
    relay.advanceTo(1900);
    EXPECT_EQ(join(4, "other"), 3);
}

TEST_F(RelayRules, AnEmptyRoomLastsForItsTimeToLiveAndItsNextPlayerLeads) {
    create({.emptyRoomTtlMs = 1000});
    relay.disconnect(0);
    relay.advanceTo(900);
    ASSERT_EQ(join(1, "late"), 2);
    EXPECT_EQ(std::get<Joined>(inbox[1].back()).master, 2);
    relay.disconnect(1);
    relay.advanceTo(1900);
    EXPECT_EQ(join(2, "too late"), -1);
}

TEST_F(RelayRules, OnlyTheMasterChangesProperties) {
    create({.properties = {{{"map", "stage8"}}}});
    join(1, "guest");
    inbox.clear();
    say(1, SetProperties{{{{"map", "choosing"}}}});
    EXPECT_TRUE(inbox.empty());
    join(2, "third");
    EXPECT_EQ(std::get<Joined>(inbox[2].back()).properties.text("map"), "stage8");
}

TEST_F(RelayRules, ABadPacketCostsItsSenderTheConnection) {
    create({});
    const std::string call = encodeForRelay(Call{{"payload"}});
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"unknown type", "\x7f"},
        {"cut short", call.substr(0, call.size() - 1)},
        {"runs on", call + "!"},
        {"too many properties", "\x04\xff\xff"},
        {"second hello", encodeForRelay(Hello{})},
        {"second room", encodeForRelay(CreateRoom{"lair"})},
    };
    for (const auto& [fault, packet] : cases) {
        expelled.clear();
        const int actor = join(1, "vandal");
        relay.receive(1, packet);
        EXPECT_EQ(expelled, std::set<ClientID>{1}) << fault;
        EXPECT_EQ(std::get<PlayerLeft>(inbox[0].back()).actorNumber, actor) << fault;
    }

    relay.receive(2, call);
    say(3, Hello{.protocol = kProtocolVersion + 1});
    greet(4, "in no room");
    relay.receive(4, call);
    EXPECT_EQ(expelled, (std::set<ClientID>{1, 2, 3, 4}));
}

TEST(WireFormat, ACallLooksAsDocumented) {
    EXPECT_EQ(encodeForClient(RelayedCall{258, {"hi"}}), std::string("\x07\x02\x01\x00\x00\x02\x00hi", 9));
}

}  // namespace
