// The swing level's drop window: the stone stays only where its registration
// point lies strictly inside the rival's width and strictly between 30 units
// above and 50 units below his bottom; anywhere else it slides home.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/LevelRef.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {
struct Drop {
    const char* what;
    double fx;      // across the rival: 0 his left edge, 1 his right edge
    double dx, dy;  // added to that point and to his bottom
    bool stays;
};

const Drop DROPS[] = {
    {"on his left edge", 0, 0, 0, false},
    {"just inside his left edge", 0, 0.5, 0, true},
    {"on his right edge", 1, 0, 0, false},
    {"just inside his right edge", 1, -0.5, 0, true},
    {"30 above his bottom", 0.5, 0, -30, false},
    {"just under 30 above", 0.5, 0, -29.5, true},
    {"50 below his bottom", 0.5, 0, 50, false},
    {"just under 50 below", 0.5, 0, 49.5, true},
    {"right at his bottom middle", 0.5, 0, 0, true},
};
}  // namespace

class SwingStone : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneSwing");
        ASSERT_TRUE(until("level GameSceneSwing", 20));
        frames(60);
        level = Game::currentLevel();
        ASSERT_NE(level, nullptr);
        stone = findByName(level, "shitou");
        rival = findByName(level, "yangwei");
        ASSERT_TRUE(stone && rival);
        home = {stone->x(), stone->y()};
    }
    // Puts the stone at (x, y) and lets a finger go down and up on it there.
    void releaseAt(double x, double y) {
        stone->setPosition(x, y);
        ToolsRef::setZIndex(stone.get(), 999);  // reachable wherever it lies
        engine::Rect b = stone->boundsIn(nullptr);
        double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        app->engine().touches().enqueue(0, engine::TouchPhase::Began, cx, cy);
        frames(1);
        app->engine().touches().enqueue(0, engine::TouchPhase::Ended, cx, cy);
        frames(30);
    }

    LevelRef* level = nullptr;
    engine::DisplayObjectPtr stone, rival;
    engine::Point home;
};

TEST_F(SwingStone, StaysOnlyStrictlyInsideTheWindowUnderTheRival) {
    for (const auto& d : DROPS) {
        double left = rival->x(), w = rival->width(), bottom = rival->y() + rival->height();
        releaseAt(left + d.fx * w + d.dx, bottom + d.dy);
        if (d.stays) {
            EXPECT_NEAR(stone->x(), left + w / 2, 1e-6) << d.what;
            EXPECT_NEAR(stone->y(), bottom, 1e-6) << d.what;
        } else {
            EXPECT_NEAR(stone->x(), home.x, 1e-6) << d.what;
            EXPECT_NEAR(stone->y(), home.y, 1e-6) << d.what;
        }
    }
    EXPECT_EQ(level->outcome(), "none");
    EXPECT_FALSE(level->isOver);
}

TEST_F(SwingStone, StartsOutsideTheWindowSoATapLeavesItHome) {
    double left = rival->x(), w = rival->width(), bottom = rival->y() + rival->height();
    EXPECT_FALSE(home.x > left && home.x < left + w && home.y > bottom - 30 && home.y < bottom + 50);
    releaseAt(home.x, home.y);
    EXPECT_NEAR(stone->x(), home.x, 1e-6);
    EXPECT_NEAR(stone->y(), home.y, 1e-6);
}
