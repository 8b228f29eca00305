// The relay's rules, fed with packets and a clock by hand.
#include "server/relay/relay.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::wire;
using server::ClientID;

// The test is the relay's outbox itself: the relay is handed *this and calls send and expel while
// receive runs, so a test can read the answers as soon as say returns. Client IDs name
// connections, whereas actor numbers name players in a room.
class RelayRules : public testing::Test, private server::Outbox {
protected:
    void say(ClientID from, const ClientMessage& message) { relay.receive(from, encodeForRelay(message)); }
    void greet(ClientID client, const std::string& user) { say(client, Hello{.ticket = {"us", "1.0", user}}); }

    /// The actor number, or -1 when refused.
    int join(ClientID client, const std::string& user) {
        greet(client, user);
        say(client, JoinRoom{"den", user});
        // The answer is the last message the client was sent; anything but Joined there counts as
        // a refusal.
        const auto* joined = std::get_if<Joined>(&inbox[client].back());
        return joined ? joined->actorNumber : -1;
    }

    void create(const engine::RoomOptions& options) {
        greet(0, "host");
        say(0, CreateRoom{"den", "host", options});
    }

    server::Relay relay{*this};
    std::map<ClientID, std::vector<RelayMessage>> inbox;
    std::map<ClientID, std::size_t> lastPacketBytes;
    std::set<ClientID> expelled;

private:
    void send(ClientID to, std::string_view packet) override {
        // value() throws on a packet that does not decode, so a test fails if the relay sends what
        // a client could not read.
        inbox[to].push_back(decodeFromRelay(packet).value());
        lastPacketBytes[to] = packet.size();
    }
    void expel(ClientID client) override { expelled.insert(client); }
};

TEST_F(RelayRules, ThePlaceOfAPlayerWhoLeftIsKeptForItsTimeToLive) {
    create({.maxPlayers = 2, .playerTtlMs = 1000});
    ASSERT_EQ(join(1, "guest"), 2);
    relay.disconnect(1);
    // The place is kept from 0 to 1000 ms, so at 900 the room of two is still full for another
    // user, while "guest" gets number 2 back over a new connection: the user name decides, not the
    // client ID.
    relay.advanceTo(900);
    EXPECT_EQ(join(2, "other"), -1);
    EXPECT_EQ(join(3, "guest"), 2);
    relay.disconnect(3);
    // The second leave came at 900, so this place lapses at 1900. The newcomer gets 3, as the
    // lapsed number is not given out again.
    relay.advanceTo(1900);
    EXPECT_EQ(join(4, "other"), 3);
}

TEST_F(RelayRules, ARoomSeatsFourWhateverItsCreatorAsks) {
    create({.maxPlayers = 16});
    for (ClientID guest = 1; guest <= 3; ++guest) ASSERT_EQ(join(guest, "guest" + std::to_string(guest)), guest + 1);
    EXPECT_EQ(join(4, "fifth"), -1);
    say(4, JoinRandomRoom{"fifth"});
    EXPECT_TRUE(std::holds_alternative<Refused>(inbox[4].back()));
}

TEST_F(RelayRules, TheRoomListFitsInAPacketHoweverManyRoomsAndPropertiesThereAre) {
    const auto propertiesOf = [](std::size_t keyBytes, std::size_t textBytes) {
        engine::RoomOptions options{.properties = {{{"map", "stage8"}}}, .listedKeys = {"map"}};
        for (char key = 'a'; key < 'a' + 15; ++key) {
            options.properties.set(std::string(keyBytes, key), std::string(textBytes, 'v'));
            options.listedKeys.push_back(std::string(keyBytes, key));
        }
        return options;
    };
    struct Case {
        const char* name;
        engine::RoomOptions options;
        bool areAllListed;
    };
    // Keys of 200 bytes or texts of 65 are too long to list and leave just the map, so 200 rooms
    // fit. With 64 and 64, a room lists 15 * 128 = 1920 bytes besides its map, and the list must
    // be cut.
    const Case cases[] = {{"long properties", propertiesOf(200, 255), true},
                          {"long texts", propertiesOf(1, 65), true},
                          {"the longest that are listed", propertiesOf(64, 64), false}};
    constexpr ClientID kRooms = 200;
    ClientID client = 0;
    for (const auto& [name, options, areAllListed] : cases) {
        // Each case in a lobby of its own.
        const auto enter = [&, &name = name](ClientID id) {
            // The case's name goes where the ticket has its version, which is what parts the
            // lobbies.
            say(id, Hello{.ticket = {"us", name, std::to_string(id)}});
        };
        for (ClientID room = 0; room < kRooms; ++room) {
            enter(++client);
            say(client, CreateRoom{std::string(60, 'r') + std::to_string(room), "host", options});
        }
        enter(++client);
        const auto& list = std::get<RoomList>(inbox[client].back()).rooms;
        EXPECT_LE(lastPacketBytes[client], server::kMaxRoomListBytes) << name;
        EXPECT_EQ(list.size() == kRooms, areAllListed) << name;
        ASSERT_GT(list.size(), 10u) << name;
        // With 50 rooms listed the last must be number 49, so a cut list leaves out the newest
        // rooms.
        EXPECT_EQ(list.back().name, std::string(60, 'r') + std::to_string(list.size() - 1)) << "oldest first, " << name;
        const std::size_t listedProperties = areAllListed ? 1 : 16;
        EXPECT_EQ(list.back().properties.entries.size(), listedProperties) << name;
        EXPECT_EQ(list.back().properties.text("map"), "stage8") << name;
    }

    greet(++client, "long name");
    say(client, CreateRoom{std::string(65, 'r'), "long name"});
    EXPECT_TRUE(std::holds_alternative<Refused>(inbox[client].back()));
}

TEST_F(RelayRules, AnEmptyRoomLastsForItsTimeToLiveAndItsNextPlayerLeads) {
    create({.emptyRoomTtlMs = 1000});
    relay.disconnect(0);
    // Empty since 0, the room lives until 1000. Its second emptying, at 900, starts the time anew,
    // so it is gone at 1900.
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
    // Emptied so that a single packet to anyone after the guest's attempt would show.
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
        // The same client can greet and join again in each round because the relay forgets it on
        // expelling it; a second hello on a live connection is itself one of the faults.
        const int actor = join(1, "vandal");
        relay.receive(1, packet);
        EXPECT_EQ(expelled, std::set<ClientID>{1}) << fault;
        EXPECT_EQ(std::get<PlayerLeft>(inbox[0].back()).actorNumber, actor) << fault;
    }

    // A call before any hello, a hello of another protocol and a call from the lobby cost the
    // connection too. Client 1 is still in the set from the last round.
    relay.receive(2, call);
    say(3, Hello{.protocol = kProtocolVersion + 1});
    greet(4, "in no room");
    relay.receive(4, call);
    EXPECT_EQ(expelled, (std::set<ClientID>{1, 2, 3, 4}));
}

TEST_F(RelayRules, AFloodOfCallsIsCutToItsSendersAllowanceAndHoldsNoOtherCallBack) {
    create({});
    join(1, "flood");
    const Call big{{std::string(16 * 1024, 'x')}};
    const auto callsFrom = [&](ClientID to, int actor) {
        return std::ranges::count_if(inbox[to], [&](const RelayMessage& message) {
            const auto* call = std::get_if<RelayedCall>(&message);
            return call && call->sender == actor;
        });
    };
    for (int i = 0; i < 10; ++i) say(1, big);
    say(0, Call{{"honest"}});
    // The burst, and the host's call although it came after the rest.
    EXPECT_EQ(callsFrom(0, 2), 4);
    EXPECT_EQ(callsFrom(1, 1), 1);
    EXPECT_TRUE(expelled.empty()) << "a flood is cut, not its sender";

    // The allowance grows back at its pace and no further.
    relay.advanceTo(500);
    // Half a second lets one more call through, 4 + 1 = 5. After a minute it is four again, 5 + 4
    // = 9: the allowance fills up to the burst and does not pile up beyond it.
    for (int i = 0; i < 10; ++i) say(1, big);
    EXPECT_EQ(callsFrom(0, 2), 5);
    relay.advanceTo(60'000);
    for (int i = 0; i < 10; ++i) say(1, big);
    EXPECT_EQ(callsFrom(0, 2), 9);
}

// Every packet costs the relay's one thread its reading, whatever becomes of it, so a client that sends thousands a
// second, requests or calls, ends its connection; two thousand a second do not.
TEST_F(RelayRules, AClientThatSendsThousandsOfPacketsASecondLosesItsConnection) {
    create({});
    join(1, "player");
    greet(2, "visitor");
    for (int second = 1; second <= 5; ++second) {
        for (int i = 0; i < 2000; ++i) say(1, Call{{"x"}});
        relay.advanceTo(second * 1000);
    }
    EXPECT_TRUE(expelled.empty());
    // The clock stands still here, so the 5000 packets from each client count as one moment. The
    // visitor is in no room, and its requests count as calls do.
    for (int i = 0; i < 5000; ++i) {
        say(1, Call{{"x"}});
        say(2, JoinRoom{"nowhere", "x"});
    }
    EXPECT_EQ(expelled, (std::set<ClientID>{1, 2}));
}

// The master's changes of the room's properties go to every player as its calls do, so they are held to the same
// allowance: one beyond it is neither kept nor sent on.
TEST_F(RelayRules, AMastersFloodOfPropertyChangesIsCutToItsAllowanceAndThoseCutAreNotKept) {
    create({});
    join(1, "guest");
    inbox.clear();
    engine::RoomProperties large;
    for (char key = 'a'; key < 'a' + 16; ++key) large.set(std::string(1, key), std::string(250, key));
    for (int i = 0; i < 100; ++i) {
        // The count tells the changes apart: if one that was cut had been kept, the third player
        // would see a later number than the guest last heard.
        large.set("a", std::to_string(i));
        say(0, SetProperties{large});
    }
    std::vector<engine::RoomProperties> heard;
    for (const RelayMessage& message : inbox[1])
        if (const auto* change = std::get_if<SetProperties>(&message)) heard.push_back(change->properties);
    ASSERT_FALSE(heard.empty());
    EXPECT_LT(heard.size(), 20u);
    EXPECT_TRUE(expelled.empty());
    join(2, "third");
    EXPECT_EQ(std::get<Joined>(inbox[2].back()).properties.text("a"), heard.back().text("a"));
}

TEST(WireFormat, ACallLooksAsDocumented) {
    // After the type byte comes the sender in four bytes, lowest first: 258 = 1 * 256 + 2 gives 02
    // 01 00 00. Then come the length in two bytes and the text, 1 + 4 + 2 + 2 = 9. The 9 is passed
    // because the literal holds zero bytes.
    EXPECT_EQ(encodeForClient(RelayedCall{258, {"hi"}}), std::string("\x07\x02\x01\x00\x00\x02\x00hi", 9));
}

}  // namespace
