// Shake classification from accelerometer samples in g.
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "support/WidgetLevel.h"

using namespace mipo;

namespace {
// Sends accelerometer samples through the engine and compares a level's counts of left-right
// shakes, top-bottom shakes and free falls, and the calls of its shake callback, with expected
// numbers. Each row of the table gets a level of its own, because a sample is judged against
// earlier ones. The second test checks that samples count only between setOnShaking and the
// level's removal from the root.
struct Sample {
    double x, y, z;
};
struct Case {
    const char* what;
    std::vector<Sample> samples;
    int leftRight, topBottom, freeFall, callbacks;
};
}  // namespace

class AccelerometerTest : public test::WidgetFixture {};

TEST_F(AccelerometerTest, SamplesAreClassifiedAgainstTheLastSignificantOne) {
    const std::vector<Case> cases = {
        {"x swings 0.25 to -0.25", {{0.25, 0, 0}, {-0.25, 0, 0}}, 1, 0, 0, 2},
        {"x swings from below 0.2 g", {{0.1, 0, 0}, {-0.3, 0, 0}}, 0, 0, 0, 2},
        {"x stays on one side", {{0.5, 0, 0}, {0.9, 0, 0}}, 0, 0, 0, 2},
        {"3 g on y while x swings: free fall only", {{0.5, 0, 0}, {-0.5, 3.0, 0}}, 0, 0, 1, 2},
        {"3 g on z", {{0, 0, -3.2}}, 0, 0, 1, 1},
        {"y swings 2.5 to -2.5", {{0, 2.5, 0}, {0, -2.5, 0}}, 0, 1, 0, 2},
        {"y swings from 1.5 g", {{0, 1.5, 0}, {0, -2.5, 0}}, 0, 0, 0, 2},
        // 0.32 reads 0.3 like the stored 0.3: not significant, so the swing
        // is measured against 0.3 and the callback sees two samples.
        {"an insignificant sample is not remembered", {{0.3, 0, 0}, {0.32, 0, 0}, {-0.3, 0, 0}}, 1, 0, 0, 2},
        {"a sample equal to rest is silent", {{0.04, 0, 0}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        level = nullptr;
        auto l = std::make_shared<test::WidgetLevel>();
        Game::root()->addChild(l);
        // Waits at most 600 frames for the level's init, so that the samples come after it.
        for (int i = 0; i < 600 && l->inits == 0; ++i) frames(1);
        int callbacks = 0;
        l->setOnShaking([&](double, double, double) { ++callbacks; });
        for (const auto& s : c.samples) app->engine().dispatchAccelerometer(s.x, s.y, s.z);
        EXPECT_EQ(std::make_tuple(l->leftRight, l->topBottom, l->freeFall, callbacks),
                  std::make_tuple(c.leftRight, c.topBottom, c.freeFall, c.callbacks))
            << c.what;
        // Taken out so that the next row's samples do not reach this level too.
        Game::root()->removeChild(l.get(), true);
    }
}

TEST_F(AccelerometerTest, ListeningStartsWithTheAssignmentAndEndsWithTheLevel) {
    auto& eng = app->engine();
    eng.dispatchAccelerometer(0.5, 0, 0);
    eng.dispatchAccelerometer(-0.5, 0, 0);
    EXPECT_EQ(level->leftRight, 0);  // not listening yet

    level->setOnShaking(nullptr);  // hooks only, no callback
    eng.dispatchAccelerometer(0.5, 0, 0);
    eng.dispatchAccelerometer(-0.5, 0, 0);
    eng.dispatchAccelerometer(0.5, 0, 0);
    // 0.5 to -0.5 and back makes two; had the -0.5 sent before listening been remembered, the
    // first 0.5 would make a third.
    EXPECT_EQ(level->leftRight, 2);

    Game::root()->removeChild(level.get());
    // After the last 0.5 this would be a third swing if the level still listened.
    eng.dispatchAccelerometer(-0.5, 0, 0);
    EXPECT_EQ(level->leftRight, 2);
}
