// Tryst: the hair's length follows the pull in four steps with a lag on the
// way back, and a pull released short winds the hair back without ever
// shortening a later pull.
#include "engine/display/MovieClip.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/level/GameSceneTryst.h"
#include "support/GameFixture.h"

using namespace mipo;

TEST(TrystPull, StepFollowsTheFingerWithALagOnTheWayBack) {
    struct Case {
        double d;
        int from, step;
    } cases[] = {
        {99, 0, 0},   {100, 0, 1},  {169, 1, 1},  {170, 1, 2},  {269, 2, 2},  {270, 2, 3},
        {339, 3, 3},  {340, 3, 4},  {410, 4, 5},  {600, 4, 6},                // past the ground: no change
        {169, 2, 1},  {170, 2, 2},  {239, 3, 2},  {240, 3, 3},  {309, 4, 3},  {310, 4, 4},  // coming back up
        {69, 1, 0},   {-150, 2, -1},                                          // never back to the shortest
        {300, 0, 3},  {399, 0, 3},  {400, 0, 4},  {370, 1, 4},  {520, 0, 5},  // one jump over several thresholds
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameSceneTryst::pullStep(c.d, c.from), c.step) << "d " << c.d << " from step " << c.from;
}

class Tryst : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneTryst");
        ASSERT_TRUE(until("level GameSceneTryst", 20));
        frames(60);
        level = dynamic_cast<GameSceneTryst*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        hair = findAs<engine::MovieClip>(level, "toufa");
        ASSERT_NE(hair, nullptr);
        engine::Rect b = hair->boundsIn(nullptr);
        x = b.x + b.width / 2;
        top = b.y + b.height / 2;
        bottom = b.y + b.height;
    }
    void touch(engine::TouchPhase phase, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    // Finger down on the hair, moved d below its bottom in steps.
    void pull(double d) {
        touch(engine::TouchPhase::Began, top);
        for (int i = 1; i <= 10; ++i) touch(engine::TouchPhase::Moved, top + (bottom + d - top) * i / 10);
    }

    GameSceneTryst* level = nullptr;
    engine::MovieClipPtr hair;
    double x = 0, top = 0, bottom = 0;
};

TEST_F(Tryst, ShortPullShowsItsLengthThenWindsBackOneLengthATenth) {
    pull(300);
    EXPECT_EQ(level->hairStep(), 3);
    EXPECT_EQ(hair->currentFrame(), 40);
    EXPECT_EQ(hair->alpha(), 1);
    EXPECT_FALSE(hair->touchable());
    touch(engine::TouchPhase::Ended, bottom + 300);
    EXPECT_EQ(level->hairStep(), 0);
    EXPECT_EQ(hair->alpha(), 0);
    EXPECT_TRUE(hair->touchable());
    std::vector<int> seenFrames;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        if (seenFrames.empty() || seenFrames.back() != hair->currentFrame()) seenFrames.push_back(hair->currentFrame());
    }
    EXPECT_EQ(seenFrames, (std::vector<int>{40, 22, 13, 0}));
    frames(120);
    EXPECT_EQ(level->outcome(), "none");
    EXPECT_FALSE(level->isOver);
}

TEST_F(Tryst, GrabDuringTheWindBackIsNotShortenedByItsLateSteps) {
    pull(300);
    touch(engine::TouchPhase::Ended, bottom + 300);
    frames(7);  // the first wind-back step has run
    pull(120);  // grabbed again: one length down
    EXPECT_EQ(level->hairStep(), 1);
    frames(30);  // past the rest of the old wind-back
    EXPECT_EQ(hair->currentFrame(), 13);
    touch(engine::TouchPhase::Ended, bottom + 120);
    frames(30);
    EXPECT_EQ(hair->currentFrame(), 0);
    EXPECT_EQ(level->outcome(), "none");
}
