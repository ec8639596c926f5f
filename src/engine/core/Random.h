#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The one seeded random source behind every random choice.
std::mt19937& randomSource();
// Seeds the source; the run is then deterministic.
void seedRandom(std::uint32_t seed);
// In a deterministic run, restarts the source from the run's seed and `key`
// (a level's tag), so that what a level draws does not depend on what was
// drawn before it. Without a seed it does nothing: play stays unpredictable.
void reseedRandomFor(const std::string& key);
// Uniform in [0, 1).
double random01();

}  // namespace engine
