#include "engine/core/Random.h"

namespace engine {

std::mt19937& randomSource() {
    static std::mt19937 source(std::random_device{}());
    return source;
}

void seedRandom(std::uint32_t seed) { randomSource().seed(seed); }

double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(randomSource()); }

}  // namespace engine
