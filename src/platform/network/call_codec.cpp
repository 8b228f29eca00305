/*
 * Turns a remote call into a payload and back by way of PackedCall, whose strings travel as Blobs.
 * Each argument is visited on its own and keeps its place in the list, while numbers, vectors and
 * nulls pass through unchanged.
 */
#include "platform/network/call_codec.h"

#include "platform/network/wire/bytes.h"

namespace engine::wire {
namespace {

constexpr std::size_t kMaxArguments = 32;

/// The same as a `RemoteCall`, but with room for long strings.
struct PackedCall {
    using Argument = std::variant<std::monostate, int, float, Blob, Vec3>;
    std::string name;
    std::vector<Argument> arguments;

    friend void fields(auto& io, PackedCall& call) {
        io(call.name);
        io.list(call.arguments, kMaxArguments);
    }
};

struct Pack {
    // For a string this exact overload wins over the generic one below, which handles the other
    // types.
    PackedCall::Argument operator()(const std::string& text) const { return Blob{text}; }
    PackedCall::Argument operator()(const auto& value) const { return value; }
};

struct Unpack {
    CallArgument operator()(const Blob& blob) const { return blob.bytes; }
    CallArgument operator()(const auto& value) const { return value; }
};

}  // namespace

void fields(auto& io, Vec3& vector) {
    // The order of the components is part of the wire format, so both ends must agree on it.
    io(vector.x, vector.y, vector.z);
}

}  // namespace engine::wire

namespace engine {

std::string encodeCall(const RemoteCall& call) {
    wire::PackedCall packed{call.name};
    for (const CallArgument& argument : call.arguments) packed.arguments.push_back(std::visit(wire::Pack{}, argument));
    return wire::write(packed);
}

std::optional<RemoteCall> decodeCall(std::string_view payload) {
    const auto packed = wire::read<wire::PackedCall>(payload);
    // A payload that cannot be read yields no call at all, rather than one with some arguments
    // absent.
    if (!packed) return std::nullopt;
    RemoteCall call{packed->name};
    for (const auto& argument : packed->arguments) call.arguments.push_back(std::visit(wire::Unpack{}, argument));
    return call;
}

}  // namespace engine
