// Pass notes: a drag that ends off the other pupil puts the dragged one back
// exactly at his seat and depth, and the smallest overlap swaps the seats.
#include "engine/display/MovieClip.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {
struct Seat {
    double x, y;
    int depth;
};
}  // namespace

class PassNotes : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameScenePassNotes");
        ASSERT_TRUE(until("level GameScenePassNotes", 20));
        frames(60);
        level = Game::currentLevel();
        ASSERT_NE(level, nullptr);
        hero = findAs<engine::MovieClip>(level, "tumbo");
        rival = findAs<engine::MovieClip>(level, "yangwei");
        ASSERT_TRUE(hero && rival);
    }
    Seat seatOf(const engine::MovieClipPtr& clip) const { return {clip->x(), clip->y(), ToolsRef::getZIndex(clip.get())}; }
    // Finger 0 down on the clip's middle, moved by (dx, dy) in steps, up there.
    void drag(const engine::MovieClipPtr& clip, double dx, double dy) {
        engine::Rect b = clip->boundsIn(nullptr);
        double x = b.x + b.width / 2, y = b.y + b.height / 2;
        auto& t = app->engine().touches();
        t.enqueue(0, engine::TouchPhase::Began, x, y);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            t.enqueue(0, engine::TouchPhase::Moved, x + dx * i / 10, y + dy * i / 10);
            frames(1);
        }
        t.enqueue(0, engine::TouchPhase::Ended, x + dx, y + dy);
        frames(1);
    }
    // The horizontal gap between the hero's right edge and the rival's left edge, in stage units.
    double gap() const { return rival->boundsIn(nullptr).x - (hero->boundsIn(nullptr).x + hero->boundsIn(nullptr).width); }

    LevelRef* level = nullptr;
    engine::MovieClipPtr hero, rival;
};

TEST_F(PassNotes, DragEndingOffTheOtherGoesBackExactlyToItsSeatAndDepth) {
    ASSERT_GT(gap(), 0) << "the seats must not overlap at the start";
    struct Case {
        const char* who;
        double dx, dy;
    } cases[] = {
        {"tumbo", 0, -150},     // up, over the blackboard
        {"tumbo", -120, 40},    // away from the rival
        {"yangwei", 0, 90},     // down in front of the desks
        {"yangwei", 200, 0},    // onto the goddess, who is no target
    };
    Seat heroSeat = seatOf(hero), rivalSeat = seatOf(rival);
    for (const auto& c : cases) {
        auto clip = std::string(c.who) == "tumbo" ? hero : rival;
        drag(clip, c.dx, c.dy);
        frames(30);
        for (auto [mc, seat] : {std::pair{hero, heroSeat}, std::pair{rival, rivalSeat}}) {
            EXPECT_EQ(mc->x(), seat.x) << c.who << " " << c.dx << "," << c.dy;
            EXPECT_EQ(mc->y(), seat.y) << c.who << " " << c.dx << "," << c.dy;
            EXPECT_EQ(ToolsRef::getZIndex(mc.get()), seat.depth) << c.who << " " << c.dx << "," << c.dy;
        }
        EXPECT_FALSE(level->isOver) << c.who;
    }
    frames(600);
    EXPECT_EQ(level->outcome(), "none");
    EXPECT_FALSE(seen("sound dakaizhitiao"));
}

TEST_F(PassNotes, ASliverOfOverlapSwapsTheSeats) {
    double g = gap();
    ASSERT_GT(g, 0);
    Seat heroSeat = seatOf(hero), rivalSeat = seatOf(rival);
    drag(hero, g - 1, 0);  // one unit short
    frames(10);
    EXPECT_FALSE(level->isOver);
    EXPECT_EQ(hero->x(), heroSeat.x);
    drag(hero, g + 1, 0);  // one unit over
    EXPECT_TRUE(level->isOver);
    // They trade places and depths: the hero in the middle seat, the rival in his.
    EXPECT_EQ(hero->x(), rivalSeat.x);
    EXPECT_EQ(hero->y(), rivalSeat.y);
    EXPECT_EQ(rival->x(), heroSeat.x);
    EXPECT_EQ(rival->y(), heroSeat.y + 5);
    EXPECT_EQ(ToolsRef::getZIndex(rival.get()), heroSeat.depth);
    EXPECT_EQ(ToolsRef::getZIndex(hero.get()), rivalSeat.depth);
    ASSERT_TRUE(until("gameWin GameScenePassNotes", 10));
    EXPECT_EQ(level->outcome(), "win");
}

TEST_F(PassNotes, RivalDraggedOntoTheHeroByASliverWinsToo) {
    drag(rival, -(gap() + 1), 0);
    EXPECT_TRUE(level->isOver);
    ASSERT_TRUE(until("gameWin GameScenePassNotes", 10));
}
