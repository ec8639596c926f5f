// The highlight pulse: its brightness offsets and who carries the filter.
#include <cmath>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/render/Filters.h"
#include "support/WidgetLevel.h"

using namespace mipo;

namespace {
double brightnessOf(const engine::DisplayObject& o) {
    auto f = std::dynamic_pointer_cast<engine::ColorMatrixFilter>(engine::filterOf(o));
    return f ? f->brightness() : -1;
}
}  // namespace

class HighlightTest : public test::WidgetFixture {};

TEST_F(HighlightTest, OffsetRisesToPointSixAndFallsBackToZero) {
    // The pulse runs from the level's first frame; find where it stands.
    std::vector<double> seenOffsets;
    for (int i = 0; i < 48; ++i) {
        frames(1);
        seenOffsets.push_back(level->lightMath());
    }
    // One full period is 24 frames: 0.05 .. 0.6 .. 0.
    for (size_t i = 24; i < seenOffsets.size(); ++i) EXPECT_DOUBLE_EQ(seenOffsets[i], seenOffsets[i - 24]);
    auto top = std::max_element(seenOffsets.begin(), seenOffsets.end());
    EXPECT_DOUBLE_EQ(*top, 0.6);
    EXPECT_DOUBLE_EQ(*std::min_element(seenOffsets.begin(), seenOffsets.end()), 0);
    size_t t = static_cast<size_t>(top - seenOffsets.begin());
    for (size_t k = 1; k <= 12 && t + k < seenOffsets.size(); ++k)
        EXPECT_NEAR(seenOffsets[t + k], 0.6 - 0.05 * static_cast<double>(k), 1e-12) << k;
    for (size_t k = 1; k <= 12 && t >= k; ++k)
        EXPECT_NEAR(seenOffsets[t - k], 0.6 - 0.05 * static_cast<double>(k), 1e-12) << k;
}

TEST_F(HighlightTest, ObviousTakesEffectOnlyWhenNothingIsHighlighted) {
    auto a = std::make_shared<engine::Quad>(10, 10), b = std::make_shared<engine::Quad>(10, 10);
    auto c = std::make_shared<engine::Quad>(10, 10);
    level->addChild(a);
    level->addChild(b);
    level->addChild(c);
    level->obvious({a, nullptr, b});
    frames(1);
    EXPECT_EQ(level->lights().size(), 2u);
    EXPECT_DOUBLE_EQ(brightnessOf(*a), level->lightMath());
    EXPECT_DOUBLE_EQ(brightnessOf(*b), level->lightMath());
    level->obvious({c});  // ignored while a and b pulse
    frames(1);
    EXPECT_EQ(brightnessOf(*c), -1);
    EXPECT_DOUBLE_EQ(brightnessOf(*a), level->lightMath());  // a new filter each frame

    level->unobvious();
    EXPECT_EQ(engine::filterOf(*a), nullptr);
    EXPECT_EQ(engine::filterOf(*b), nullptr);
    level->obvious({c});
    frames(1);
    EXPECT_DOUBLE_EQ(brightnessOf(*c), level->lightMath());
    // Leaving the level takes the filters off.
    Game::root()->removeChild(level.get());
    EXPECT_EQ(engine::filterOf(*c), nullptr);
}
