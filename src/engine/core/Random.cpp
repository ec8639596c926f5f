/*
 * Keeps one generator for the whole program, seeded from the system's random device until
 * seedRandom() fixes the run.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& randomSource() {
    static std::mt19937 source(std::random_device{}());
    return source;
}

namespace {
bool seeded = false;
std::uint32_t runSeed = 0;
}  // namespace

void seedRandom(std::uint32_t seed) {
    seeded = true;
    runSeed = seed;
    randomSource().seed(seed);
}

void reseedRandomFor(const std::string& key) {
    if (!seeded) return;
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    // The same seed and key restart the same sequence, whatever was drawn before.
    randomSource().seed(runSeed ^ h);
}

double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(randomSource()); }

}  // namespace engine
