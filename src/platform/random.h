#pragma once

namespace engine {

/// From 0 up to but excluding `range`; 0 for a range below 1.
int randomInt(int range);
/// From 0 to `range`, both included.
float randomFloat(float range);
void seedRandom(unsigned seed);

}  // namespace engine
