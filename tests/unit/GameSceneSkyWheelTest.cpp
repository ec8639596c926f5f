// Sky wheel on the level clock: the order it lights is the order that wins,
// the countdown runs on counted frames, and only cabins take taps.
#include <algorithm>

#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/level/GameSceneSkyWheel.h"
#include "support/GameFixture.h"

using namespace mipo;

class SkyWheel : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneSkyWheel");
        ASSERT_TRUE(until("level GameSceneSkyWheel", 20));
        level = dynamic_cast<GameSceneSkyWheel*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
    }
    // Runs frames until the order has been shown and the player's turn begins.
    void toPlayersTurn() {
        for (int i = 0; i < 20 * 60 && !level->started(); ++i) frames(1);
        ASSERT_TRUE(level->started());
        ASSERT_EQ(level->countedFrames(), 0);
    }
    // A finger goes down on cabin n (the tap counts as it goes down) and lifts a frame later.
    void tapCabin(int n) {
        auto box = level->cabin(n);
        ASSERT_NE(box, nullptr);
        engine::Rect b = box->boundsIn(nullptr);
        auto& t = app->engine().touches();
        t.enqueue(0, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
        t.enqueue(0, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
    }
    void untilStill() {
        for (int i = 0; i < 300 && level->rotating(); ++i) frames(1);
        ASSERT_FALSE(level->rotating());
    }
    GameSceneSkyWheel* level = nullptr;
};

TEST_F(SkyWheel, TheLitOrderTappedBackWins) {
    std::vector<int> order = level->order();
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The wheel shows exactly that order, one cabin at a time.
    std::vector<int> shown;
    for (int i = 0; i < 20 * 60 && !level->started(); ++i) {
        frames(1);
        for (int n = 1; n <= 8; ++n)
            if (level->cabin(n)->currentLabel() == "c" + std::to_string(n) && (shown.empty() || shown.back() != n))
                shown.push_back(n);
    }
    EXPECT_EQ(shown, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        tapCabin(order[i]);
        EXPECT_EQ(level->tappedRight(), static_cast<int>(i + 1));
        EXPECT_EQ(level->isOver, i + 1 == order.size());
        if (i + 1 < order.size()) {
            EXPECT_TRUE(level->rotating());
            untilStill();
        }
    }
    EXPECT_TRUE(until("gameWin GameSceneSkyWheel", 6));
    EXPECT_EQ(level->outcome(), "win");
}

TEST_F(SkyWheel, ATapWhileTheWheelTurnsNeitherCountsNorLoses) {
    toPlayersTurn();
    std::vector<int> order = level->order();
    tapCabin(order[0]);
    ASSERT_TRUE(level->rotating());
    tapCabin(order[1]);   // right cabin, too early
    tapCabin(order[0]);   // a repeat, too early
    EXPECT_EQ(level->tappedRight(), 1);
    EXPECT_FALSE(level->isOver);
    untilStill();
    tapCabin(order[0]);   // the repeat once the wheel is still loses
    EXPECT_TRUE(level->isOver);
    EXPECT_TRUE(until("gameOver GameSceneSkyWheel", 9));
}

TEST_F(SkyWheel, CountdownRunsOnCountedFramesAndEndsAtFrame3600) {
    toPlayersTurn();
    auto label = findAs<engine::TextField>(level, "timeLabel");
    ASSERT_NE(label, nullptr);
    frames(59);
    EXPECT_EQ(label->text(), "60");
    frames(1);
    EXPECT_EQ(label->text(), "59");
    // Paused, the frame hook does not count.
    level->pause();
    frames(120);
    EXPECT_EQ(level->countedFrames(), 60);
    level->resume();
    frames(3599 - 60);
    EXPECT_EQ(label->text(), "1");
    EXPECT_FALSE(level->isOver);
    frames(1);
    EXPECT_EQ(level->countedFrames(), 3600);
    EXPECT_TRUE(level->isOver);
    EXPECT_TRUE(until("gameOver GameSceneSkyWheel", 7));
}

TEST_F(SkyWheel, TheLastCabinInTheFrameBeforeZeroWins) {
    toPlayersTurn();
    std::vector<int> order = level->order();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        tapCabin(order[i]);
        untilStill();
    }
    while (level->countedFrames() < 3598) frames(1);
    // Touches are handled before the frame hook: this one lands in the frame
    // that would count 3599, the last before zero, and stops the count.
    engine::Rect b = level->cabin(order.back())->boundsIn(nullptr);
    app->engine().touches().enqueue(0, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
    frames(1);
    EXPECT_EQ(level->countedFrames(), 3598);
    EXPECT_EQ(level->tappedRight(), 8);
    EXPECT_TRUE(until("gameWin GameSceneSkyWheel", 6));
    EXPECT_FALSE(seen("gameOver"));
}

// Every touchable part of the wheel belongs to a cabin, as an unnamed part of it.
TEST_F(SkyWheel, OnlyCabinsTakeTouchesOnTheWheel) {
    auto wheel = findAs<engine::Sprite>(level, "boxList");
    ASSERT_NE(wheel, nullptr);
    int cabins = 0;
    for (const auto& c : wheel->children()) {
        int n = GameSceneSkyWheel::cabinNumber(c->name());
        if (n == 0) {
            EXPECT_FALSE(c->touchable()) << c->name();
            continue;
        }
        ++cabins;
        auto box = std::dynamic_pointer_cast<engine::MovieClip>(c);
        ASSERT_NE(box, nullptr);
        for (const auto& part : box->children()) EXPECT_EQ(LevelRef::tapName(part.get()), c->name());
    }
    EXPECT_EQ(cabins, 8);
}

TEST(SkyWheelRules, DrawOrderPicksRoundedIndicesWithoutRepeats) {
    struct Case {
        double r;
        std::vector<int> order;
    };
    // r × (remaining − 1) rounded, halves upward: 0.5 picks the upper middle.
    for (const Case& c : {Case{0.0, {1, 2, 3, 4, 5, 6, 7, 8}}, Case{0.9999, {8, 7, 6, 5, 4, 3, 2, 1}},
                          Case{0.5, {5, 4, 6, 3, 7, 2, 8, 1}}}) {
        EXPECT_EQ(GameSceneSkyWheel::drawOrder(8, [&] { return c.r; }), c.order) << c.r;
    }
    // A source out of range cannot pick outside the list.
    EXPECT_EQ(GameSceneSkyWheel::drawOrder(3, [] { return 7.0; }), (std::vector<int>{3, 2, 1}));
}

TEST(SkyWheelRules, OnlyCabinNamesGiveANumber) {
    struct Case {
        const char* name;
        int num;
    };
    for (const Case& c : {Case{"b1", 1}, Case{"b8", 8}, Case{"b9", 0}, Case{"b0", 0}, Case{"boxList", 0},
                          Case{"bb3", 0}, Case{"b", 0}, Case{"", 0}, Case{"man", 0}, Case{"b12", 0}}) {
        EXPECT_EQ(GameSceneSkyWheel::cabinNumber(c.name), c.num) << c.name;
    }
}
