/*
 * Maps easing names to curves that turn a ratio of elapsed time into progress. They run from 0 to
 * 1, though the back and elastic ones leave that range on the way.
 */
#include "engine/anim/Transitions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Four parabolas joined end to end: at r = 1/2.75 the first reaches 1, and at r = 1 the last gives
// 0.015625 + 0.984375 = 1.
double easeOutBounce(double r) {
    const double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) { r -= 1.5 / p; return s * r * r + 0.75; }
    if (r < 2.5 / p) { r -= 2.25 / p; return s * r * r + 0.9375; }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
}  // namespace

Transition transitionByName(const std::string& n) {
    if (n == "easeIn") return [](double r) { return r * r * r; };
    if (n == "easeOut") return [](double r) { double i = r - 1; return i * i * i + 1; };
    if (n == "easeInOut")
        return [](double r) {
            if (r < 0.5) return 4 * r * r * r;
            double i = 2 * r - 2;
            return 0.5 * i * i * i + 1;
        };
    if (n == "easeOutBack") return [](double r) { const double s = 1.70158; double i = r - 1; return i * i * ((s + 1) * i + s) + 1; };
    if (n == "easeInBack") return [](double r) { const double s = 1.70158; return r * r * ((s + 1) * r - s); };
    if (n == "easeOutBounce") return easeOutBounce;
    if (n == "easeOutElastic")
        return [](double r) {
            // At r = 1 the formula gives about 1.0005, so both ends are returned exactly.
            if (r == 0 || r == 1) return r;
            const double p = 0.3, s = p / 4;
            return std::pow(2.0, -10 * r) * std::sin((r - s) * (2 * std::numbers::pi) / p) + 1;
        };
    return [](double r) { return r; };
}

}  // namespace engine
