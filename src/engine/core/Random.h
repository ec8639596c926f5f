#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded random source behind every random choice.
std::mt19937& randomSource();
void seedRandom(std::uint32_t seed);
// Uniform in [0, 1).
double random01();

}  // namespace engine
