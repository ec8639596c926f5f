// Guitar: the swipe on the cat poster and the rock cat's guitar. Only a net
// upward movement of more than 200 units, by a touch that began on the poster,
// turns it; the guitar, once picked up, wins only when its middle is dropped
// on the hero, goes straight back otherwise, and stays where it is when a
// route begins while it is held.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/level/GameSceneGuitar.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class Guitar : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneGuitar");
        ASSERT_TRUE(until("level GameSceneGuitar", 20));
        frames(60);
        level = dynamic_cast<GameSceneGuitar*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        poster = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, "maowang"));
        guitar = findByName(level, "jita");
        hero = findByName(level, "man");
        ASSERT_TRUE(poster && guitar && hero);
    }
    void finger(int id, engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(id, phase, x, y);
        frames(1);
    }
    engine::Point centre(const engine::DisplayObjectPtr& o) {
        engine::Rect b = o->boundsIn(&app->engine().stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Finger 0 down at (x, y), through each vertical offset in turn (a few steps to each), up at the last.
    void swipe(double x, double y, std::initializer_list<double> offsets) {
        finger(0, engine::TouchPhase::Began, x, y);
        double cy = y;
        for (double dy : offsets) {
            double ty = y + dy;
            for (int i = 1; i <= 5; ++i) finger(0, engine::TouchPhase::Moved, x, cy + (ty - cy) * i / 5);
            cy = ty;
        }
        finger(0, engine::TouchPhase::Ended, x, cy);
    }
    // Finger 0 picks the guitar up at its middle and lets go with its middle at (x, y).
    void dropGuitarAt(double x, double y) {
        engine::Point c = centre(guitar);
        finger(0, engine::TouchPhase::Began, c.x, c.y);
        EXPECT_EQ(poster->currentLabel(), "lostGuitar");
        EXPECT_EQ(guitar->alpha(), 1);
        for (int i = 1; i <= 6; ++i) finger(0, engine::TouchPhase::Moved, c.x + (x - c.x) * i / 6, c.y + (y - c.y) * i / 6);
        finger(0, engine::TouchPhase::Ended, x, y);
    }
    void turnPoster() {
        engine::Point c = centre(poster);
        swipe(c.x, c.y, {-230});
        ASSERT_EQ(level->posterState(), "show");
    }
    GameSceneGuitar* level = nullptr;
    engine::MovieClipPtr poster;
    engine::DisplayObjectPtr guitar, hero;
};

struct Swipe {
    const char* what;
    double startDx;  // from the poster's middle
    std::initializer_list<double> offsets;
    bool turned;     // after this swipe, following the ones before it
};

TEST_F(Guitar, OnlyANetUpwardSwipeOfMoreThan200OnThePosterTurnsIt) {
    EXPECT_FALSE(guitar->visible());
    engine::Rect p = poster->boundsIn(&app->engine().stage());
    const Swipe swipes[] = {
        {"exactly 200 up", 0, {-200}, false},
        {"250 up and 60 back down", 0, {-250, -190}, false},
        {"downward", 0, {210}, false},
        {"begun beside the poster, passing over it", -p.width / 2 - 30, {-260}, false},
        {"201 up", 0, {-201}, true},
        {"a second swipe", 0, {-260}, true},
    };
    for (const auto& s : swipes) {
        engine::Point c = centre(poster);
        swipe(c.x + s.startDx, c.y, s.offsets);
        EXPECT_EQ(level->posterState(), s.turned ? "show" : "normal") << s.what;
        EXPECT_EQ(guitar->visible(), s.turned) << s.what;
        EXPECT_EQ(level->swipeLength(), 0) << s.what;
        EXPECT_FALSE(level->isOver) << s.what;
    }
    EXPECT_EQ(poster->currentLabel(), "show");
    EXPECT_EQ(guitar->alpha(), 0);
}

TEST_F(Guitar, ARefusedDropGoesStraightBackAndTheMiddleOnTheHeroWins) {
    turnPoster();
    engine::Point home{guitar->x(), guitar->y()};
    engine::Rect h = hero->boundsIn(&app->engine().stage());
    engine::Rect g = guitar->boundsIn(&app->engine().stage());
    // Its upper left corner over the hero's middle, the probe beyond him.
    const std::pair<const char*, engine::Point> misses[] = {
        {"a tap", centre(guitar)},
        {"only the upper left over the hero", {h.x + h.width - 10 + g.width / 2, h.y + h.height / 2 + g.height / 2}},
        {"beside the hero", {h.x - g.width / 2 - 40, h.y + h.height / 2}},
    };
    for (const auto& [what, at] : misses) {
        dropGuitarAt(at.x, at.y);
        EXPECT_FALSE(level->isOver) << what;
        EXPECT_EQ(guitar->x(), home.x) << what;
        EXPECT_EQ(guitar->y(), home.y) << what;
        EXPECT_EQ(guitar->alpha(), 0) << what;
        EXPECT_EQ(poster->currentLabel(), "show") << what;
    }
    engine::Point mid = centre(hero);
    dropGuitarAt(mid.x, mid.y);
    EXPECT_TRUE(level->isOver);
    EXPECT_FALSE(guitar->visible());
    EXPECT_TRUE(until("gameWin GameSceneGuitar", 8));
}

TEST_F(Guitar, AGuitarHeldWhenARouteBeginsStaysWhereItIs) {
    turnPoster();
    engine::Point c = centre(guitar);
    finger(0, engine::TouchPhase::Began, c.x, c.y);
    finger(0, engine::TouchPhase::Moved, c.x + 40, c.y + 40);
    engine::Point tapAt = centre(findByName(level, "laowang"));
    finger(1, engine::TouchPhase::Began, tapAt.x, tapAt.y);
    finger(1, engine::TouchPhase::Ended, tapAt.x, tapAt.y);
    ASSERT_TRUE(level->isOver);
    engine::Point held{guitar->x(), guitar->y()};
    engine::Point mid = centre(hero);
    finger(0, engine::TouchPhase::Moved, mid.x, mid.y);
    finger(0, engine::TouchPhase::Ended, mid.x, mid.y);
    EXPECT_EQ(guitar->x(), held.x);
    EXPECT_EQ(guitar->y(), held.y);
    EXPECT_EQ(guitar->alpha(), 1);
    EXPECT_TRUE(guitar->visible());
    EXPECT_TRUE(until("gameOver GameSceneGuitar 再捣乱，就把你埋在春天里！", 15));
}

}  // namespace
