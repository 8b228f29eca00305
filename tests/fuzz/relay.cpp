// Feeds the relay any sequence of packets, hang-ups and clock ticks from a few clients.
#include "server/relay/relay.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

namespace wire = engine::wire;

// Ids run from 0 to this one, so six clients share a relay.
constexpr server::ClientID kLastClient = 5;

/// Whatever goes in, only well-formed packets may come out.
struct CheckingOutbox : server::Outbox {
    void send(server::ClientID client, std::string_view packet) override {
        if (client > kLastClient || !wire::decodeFromRelay(packet)) std::abort();
    }
    // Nothing is recorded here, so the input may go on to pick the id of an expelled client.
    void expel(server::ClientID) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // ConsumeEnum needs kMaxValue and picks from 0 up to it, so an act added at the end must
    // become the new kMaxValue.
    enum class Act { Send, Greet, Create, Join, HangUp, Wait, kMaxValue = Wait };
    FuzzedDataProvider input(data, size);
    CheckingOutbox outbox;
    // A new relay and a clock at 0 for each input make a failure depend on that input's bytes
    // alone.
    server::Relay relay(outbox);
    server::Millis now = 0;
    while (input.remaining_bytes() > 0) {
        const auto client = input.ConsumeIntegralInRange<server::ClientID>(0, kLastClient);
        const auto say = [&](const wire::ClientMessage& message) {
            relay.receive(client, wire::encodeForRelay(message));
        };
        switch (input.ConsumeEnum<Act>()) {
            case Act::Send: {
                const std::string packet = input.ConsumeRandomLengthString();
                wire::decodeFromRelay(packet);  // The clients' decoder gets the same bytes.
                relay.receive(client, packet);
                break;
            }
            case Act::Greet: say(wire::Hello{}); break;
            // One Wait adds 0 to 255 ms, so a single tick of 150 passes the first time limit but
            // not the second, and one of 250 passes both.
            case Act::Create: say(wire::CreateRoom{.options = {.playerTtlMs = 100, .emptyRoomTtlMs = 200}}); break;
            case Act::Join: say(wire::JoinRoom{}); break;
            case Act::HangUp: relay.disconnect(client); break;
            case Act::Wait: relay.advanceTo(now += input.ConsumeIntegral<std::uint8_t>()); break;
        }
    }
    return 0;
}
