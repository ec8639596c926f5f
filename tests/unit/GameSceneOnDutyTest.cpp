// On duty on the level clock: where a drop counts as on the handrail, how a
// drop or a press changes the walk countdown, and a second drag after the
// winning drop.
#include "engine/input/Touch.h"
#include "game/Find.h"
#include "game/level/GameSceneOnDuty.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class OnDuty : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
    }

    // A fresh level, one second after its build (the curtain has gone).
    void start() {
        lines.clear();
        Game::startGame("GameSceneOnDuty");
        ASSERT_TRUE(until("level GameSceneOnDuty", 20));
        level = dynamic_cast<GameSceneOnDuty*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        hero = findAs<engine::MovieClip>(level, "tumbo");
        ASSERT_NE(hero, nullptr);
        run(1);
    }
    void run(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void finger(engine::TouchPhase phase, engine::Point p) {
        app->engine().touches().enqueue(0, phase, p.x, p.y);
        frames(1);
    }
    // The middle of the hero as drawn, in whole units, so that moves by whole units are exact.
    engine::Point onHero() const {
        engine::Rect b = hero->boundsIn(nullptr);
        return {std::round(b.x + b.width / 2), std::round(b.y + b.height / 2)};
    }
    // Down on the hero, one move by (dx, dy), up there.
    void drag(double dx, double dy) {
        engine::Point p = onHero();
        finger(engine::TouchPhase::Began, p);
        finger(engine::TouchPhase::Moved, {p.x + dx, p.y + dy});
        finger(engine::TouchPhase::Ended, {p.x + dx, p.y + dy});
    }
    bool atStart() const { return hero->x() == level->tbPoint.x && hero->y() == level->tbPoint.y; }

    GameSceneOnDuty* level = nullptr;
    engine::MovieClipPtr hero;
};

TEST_F(OnDuty, HandrailIsStrictlyBetween30And90LeftAnd20AboveTo30Below) {
    struct Drop {
        double dx, dy;
        bool onRail;
    };
    const Drop drops[] = {
        {-30, 0, false},  {-90, 0, false},   {-60, -20, false}, {-60, 30, false}, {-10, 0, false}, {-60, 60, false},
        {-31, 0, true},   {-89, 0, true},    {-60, -19, true},  {-60, 29, true},
    };
    start();
    for (const auto& d : drops) {
        if (d.onRail) continue;
        drag(d.dx, d.dy);
        EXPECT_EQ(hero->currentLabel(), "normal") << d.dx << ", " << d.dy;
        run(0.4);
        EXPECT_TRUE(atStart()) << d.dx << ", " << d.dy;
    }
    EXPECT_EQ(level->outcome(), "none");
    for (const auto& d : drops) {
        if (!d.onRail) continue;
        start();
        drag(d.dx, d.dy);
        EXPECT_EQ(hero->currentLabel(), "jumb") << d.dx << ", " << d.dy;
        EXPECT_TRUE(atStart()) << "the slide starts from the top of the stairs";
    }
}

TEST_F(OnDuty, EachRefusedDropRestartsTheCountdownFromZero) {
    start();
    run(0.5);  // 1.5 s in
    drag(-100, 0);
    run(1.9);  // 3.4 s in: the first countdown has long lapsed, the new one has not
    EXPECT_TRUE(atStart());
    EXPECT_EQ(hero->currentLabel(), "normal");
    run(0.25);
    EXPECT_GT(hero->y(), level->tbPoint.y) << "he sets off two seconds after the drop";
    EXPECT_EQ(hero->currentLabel(), "walk");
}

TEST_F(OnDuty, APressWithoutMovingHoldsNothingAndAWalkingHeroTakesNoDrags) {
    start();
    engine::Point p = onHero();
    finger(engine::TouchPhase::Began, p);
    run(1.1);  // 2.1 s in
    EXPECT_FALSE(level->isMove);
    EXPECT_GT(hero->y(), level->tbPoint.y);
    double y = hero->y();
    finger(engine::TouchPhase::Moved, {p.x - 60, p.y});
    finger(engine::TouchPhase::Ended, {p.x - 60, p.y});
    run(0.3);
    EXPECT_GT(hero->y(), y);
    EXPECT_EQ(hero->currentLabel(), "walk");
    EXPECT_FALSE(level->isMove);
}

// Once he is on the handrail a new drag must neither freeze the slide (frame
// 354 would never come) nor, refused, cancel the win's timer.
TEST_F(OnDuty, TheWinningSlideTakesNoFurtherDrags) {
    start();
    drag(-60, 0);
    ASSERT_EQ(hero->currentLabel(), "jumb");
    run(0.3);
    double x = hero->x();
    drag(150, 100);
    EXPECT_EQ(hero->x(), x);
    EXPECT_EQ(hero->currentLabel(), "jumb");
    run(1);
    EXPECT_EQ(hero->currentLabel(), "kuku");
    run(1.6);
    EXPECT_EQ(level->outcome(), "win");
}

}  // namespace
