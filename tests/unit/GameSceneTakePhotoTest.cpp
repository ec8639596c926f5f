// Take a photo: the pull gesture on the selfie stick. A drag pulls the stick
// out only when the finger gets more than 20 units left and more than 20 units
// up of where it went down, both at once; once pulled it stays pulled, and
// after a route has begun the stick no longer takes the gesture.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/level/GameSceneTakePhoto.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class TakePhoto : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneTakePhoto");
        ASSERT_TRUE(until("level GameSceneTakePhoto", 20));
        frames(60);
        level = dynamic_cast<GameSceneTakePhoto*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        auto stick = findByName(level, "zipaigan");
        ASSERT_TRUE(stick);
        engine::Rect b = stick->boundsIn(&app->engine().stage());
        sx = b.x + b.width / 2;
        sy = b.y + b.height / 2;
    }
    void finger(engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    // Down on the stick, through each offset in turn (a few steps to each), up at the last.
    void drag(std::initializer_list<std::pair<double, double>> path) {
        finger(engine::TouchPhase::Began, sx, sy);
        double x = sx, y = sy;
        for (auto [dx, dy] : path) {
            double tx = sx + dx, ty = sy + dy;
            for (int i = 1; i <= 4; ++i) finger(engine::TouchPhase::Moved, x + (tx - x) * i / 4, y + (ty - y) * i / 4);
            x = tx;
            y = ty;
        }
        finger(engine::TouchPhase::Ended, x, y);
    }
    void tap(const std::string& name) {
        auto o = findByName(level, name);
        ASSERT_TRUE(o);
        engine::Rect b = o->boundsIn(&app->engine().stage());
        finger(engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        finger(engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    }
    GameSceneTakePhoto* level = nullptr;
    double sx = 0, sy = 0;
};

struct Drag {
    const char* what;
    std::initializer_list<std::pair<double, double>> path;
    bool pulled;  // after this drag, following the ones before it
};

TEST_F(TakePhoto, OnlyAPullUpAndLeftPullsTheStickAndItStaysPulled) {
    const Drag drags[] = {
        {"straight up", {{0, -80}}, false},
        {"straight left", {{-80, 0}}, false},
        {"down and left", {{-80, 60}}, false},
        {"up and right", {{60, -80}}, false},
        {"exactly 20 left", {{-20, -80}}, false},
        {"exactly 20 up", {{-80, -20}}, false},
        {"left, back, then up: never both at once", {{-80, 0}, {0, 0}, {0, -80}}, false},
        {"21 left and 21 up", {{-21, -21}}, true},
        {"a drag back down afterwards", {{30, 60}}, true},
    };
    for (const auto& d : drags) {
        drag(d.path);
        EXPECT_EQ(level->pulled(), d.pulled) << d.what;
    }
}

TEST_F(TakePhoto, APullThatComesBackBeforeTheLiftStillCounts) {
    drag({{-40, -40}, {0, 0}});
    EXPECT_TRUE(level->pulled());
}

TEST_F(TakePhoto, NoPullOnceARouteHasBegun) {
    tap("man");
    EXPECT_TRUE(level->isOver);
    drag({{-60, -60}});
    EXPECT_FALSE(level->pulled());
}

}  // namespace
