#include <fmt/format.h>

#include <random>

#include "platform/network.h"

namespace engine {

std::string newGuid() {
    // Not the engine's random source: two games started with one seed must still differ here.
    std::random_device device;
    const auto bits = [&device](int count) { return device() >> (32 - count); };
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits(32), bits(16), bits(12), 0x8000 | bits(14),
                       bits(16), bits(32));
}

}  // namespace engine
