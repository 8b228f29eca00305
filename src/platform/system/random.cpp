/*
 * Draws numbers from one shared generator, seeded from the random device at start and repeatable
 * after seedRandom.
 */
#include "platform/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937 source{std::random_device{}()};
}

int randomInt(int range) {
    return range < 1 ? 0 : std::uniform_int_distribution(0, range - 1)(source);
}

float randomFloat(float range) {
    // Both 0 and `range` itself can come out.
    return range * static_cast<float>(static_cast<double>(source()) / std::mt19937::max());
}

void seedRandom(unsigned seed) {
    source.seed(seed);
}

}  // namespace engine
