// The flying duck's race runs on the level clock: the arrow's window closes
// as the rival passes 85 % of the course, and the flight scrolls the course
// and carries both markers to the end of the race bar.
#include "engine/input/TouchProcessor.h"
#include "game/LevelRef.h"
#include "game/level/GameSceneFlyDuck.h"
#include "support/GameFixture.h"

using namespace mipo;

class FlyDuckRace : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneFlyDuck");
        ASSERT_TRUE(until("level GameSceneFlyDuck", 20));
        frames(60);
        level = dynamic_cast<GameSceneFlyDuck*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->arrow && level->duckRect && level->boy);
    }
    static engine::Point centre(const engine::DisplayObjectPtr& o) {
        engine::Rect b = o->boundsIn(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void touch(engine::TouchPhase phase, engine::Point p) {
        app->engine().touches().enqueue(0, phase, p.x, p.y);
        frames(1);
    }
    // Runs the race until the rival's share of the course reaches `share`.
    void raceTo(double share) {
        for (int i = 0; i < 60 * 20 && level->getPercent(level->boy.get()) < share; ++i) frames(1);
    }
    bool arrowHome() const {
        return level->arrow->x() == level->arrowPos.x && level->arrow->y() == level->arrowPos.y;
    }

    GameSceneFlyDuck* level = nullptr;
};

TEST_F(FlyDuckRace, TheArrowStopsWorkingAsTheRivalPasses85PerCent) {
    // Picked up just inside the window, held over the rump until it has closed.
    raceTo(level->isNotTouchPointPercent - 3 / level->endX);
    ASSERT_LT(level->getPercent(level->boy.get()), level->isNotTouchPointPercent);
    touch(engine::TouchPhase::Began, centre(level->arrow));
    touch(engine::TouchPhase::Moved, centre(level->duckRect));
    EXPECT_FALSE(arrowHome()) << "the arrow was not picked up inside the window";
    raceTo(level->isNotTouchPointPercent);
    touch(engine::TouchPhase::Ended, centre(level->duckRect));
    frames(2);
    EXPECT_FALSE(level->isDuckPierce);
    EXPECT_TRUE(arrowHome());

    // Past the window it is not picked up at all.
    touch(engine::TouchPhase::Began, centre(level->arrow));
    touch(engine::TouchPhase::Moved, centre(level->duckRect));
    EXPECT_TRUE(arrowHome());
    touch(engine::TouchPhase::Ended, centre(level->duckRect));
    frames(2);
    EXPECT_FALSE(level->isDuckPierce);
    EXPECT_TRUE(arrowHome());
    EXPECT_EQ(level->outcome(), "none");
}

TEST_F(FlyDuckRace, TheFlightScrollsTheCourseAndTheMarkersStopAtTheBarsEnd) {
    touch(engine::TouchPhase::Began, centre(level->arrow));
    touch(engine::TouchPhase::Moved, centre(level->duckRect));
    touch(engine::TouchPhase::Ended, centre(level->duckRect));
    ASSERT_TRUE(level->isDuckPierce);
    EXPECT_TRUE(arrowHome());
    double rivalAtLaunch = level->boy->x();
    for (int i = 0; i < 600 && !level->isOver; ++i) {
        frames(1);
        EXPECT_LE(level->p_man->x(), level->progressLenth);
        EXPECT_LE(level->p_boy->x(), level->progressLenth);
        EXPECT_GE(level->bg->x(), level->bgMaxX);
    }
    ASSERT_TRUE(level->isOver);
    EXPECT_TRUE(level->boyIsLost);
    EXPECT_LT(level->boy->x(), rivalAtLaunch + 120) << "the rival kept going after he capsized";
    EXPECT_EQ(level->s_duck->x(), level->endX + 83);
    EXPECT_EQ(level->bg->x(), level->bgMaxX);
    EXPECT_EQ(level->p_man->x(), level->progressLenth);
    EXPECT_TRUE(until("gameWin GameSceneFlyDuck", 3));
    EXPECT_FALSE(seen("gameOver"));
}
