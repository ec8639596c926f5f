// Two birds: the potato's drag and the 5 s deadline, driven on the level clock.
// The potato only comes up, and counts as pulled once it has risen more than
// 10 units; the deadline counts from the build, and when it comes the hero
// cries with the potato in hand if he already holds it, else empty-handed.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/level/GameSceneTwoBirds.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class TwoBirds : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneTwoBirds");
        ASSERT_TRUE(until("level GameSceneTwoBirds", 20));
        built = app->frameCount();
        frames(40);
        level = dynamic_cast<GameSceneTwoBirds*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        potato = findByName(level, "tudou");
        tumbo = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, "tumbo"));
        ASSERT_TRUE(potato && tumbo);
        home = {potato->x(), potato->y()};
        engine::Rect b = potato->boundsIn(&app->engine().stage());
        // A whole-unit point on the potato, so that moves by whole units are exact.
        px = std::floor(b.x + b.width / 2);
        py = std::floor(b.y + b.height / 2);
    }
    void finger(engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    // Down on the potato, one move to each offset in turn, up at the last.
    void drag(std::initializer_list<std::pair<double, double>> path) {
        finger(engine::TouchPhase::Began, px, py);
        double x = px, y = py;
        for (auto [dx, dy] : path) {
            x = px + dx;
            y = py + dy;
            finger(engine::TouchPhase::Moved, x, y);
        }
        finger(engine::TouchPhase::Ended, x, y);
    }
    void untilSecond(double s) {
        while (app->frameCount() < built + static_cast<long long>(s * 60)) frames(1);
    }
    bool inLabel(const std::string& label, const std::string& next) const {
        int f = tumbo->currentFrame();
        return f >= tumbo->labelFrame(label) && f < tumbo->labelFrame(next);
    }
    GameSceneTwoBirds* level = nullptr;
    engine::DisplayObjectPtr potato;
    engine::MovieClipPtr tumbo;
    engine::Point home;
    double px = 0, py = 0;
    long long built = 0;
};

struct Drag {
    const char* what;
    std::initializer_list<std::pair<double, double>> path;
    double rise;  // how far above its place the potato is left
    bool pulled;
};

TEST_F(TwoBirds, ThePotatoOnlyComesUpAndIsPulledPastTenUnits) {
    const Drag drags[] = {
        {"sideways", {{60, 0}, {-60, 0}}, 0, false},
        {"down", {{0, 40}}, 0, false},
        {"up by exactly 10", {{0, -10}}, 10, false},
        {"up by 10.5 in all", {{0, -0.5}}, 10.5, true},
    };
    for (const auto& d : drags) {
        drag(d.path);
        EXPECT_DOUBLE_EQ(potato->x(), home.x) << d.what;
        EXPECT_DOUBLE_EQ(potato->y(), home.y - d.rise) << d.what;
        frames(36);  // the hero sets off 0.5 s after a pull
        EXPECT_EQ(inLabel("walk3", "walk"), d.pulled) << d.what;
    }
    frames(90);
    EXPECT_TRUE(level->holdsPotato());
    EXPECT_FALSE(potato->visible());
    // Once pulled it takes no more drags.
    drag({{0, -80}});
    EXPECT_DOUBLE_EQ(potato->y(), home.y - 10.5);
}

struct Late {
    const char* name;
    double pullAt;  // seconds after the build; < 0 for never
    const char* label;
    const char* next;
};

class TwoBirdsLate : public TwoBirds, public ::testing::WithParamInterface<Late> {};

TEST_P(TwoBirdsLate, AtTheDeadlineTheHeroCriesWithThePotatoOnlyIfHeHoldsIt) {
    const Late& c = GetParam();
    auto girl = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, "girl"));
    ASSERT_TRUE(girl);
    if (c.pullAt >= 0) {
        untilSecond(c.pullAt);
        drag({{0, -30}});
    }
    untilSecond(GameSceneTwoBirds::DEADLINE - 0.05);
    EXPECT_EQ(girl->currentFrame(), 0) << "the goddess is still round the corner";
    frames(6);
    EXPECT_GE(girl->currentFrame(), girl->labelFrame("walk"));
    ASSERT_TRUE(until("gameOver GameSceneTwoBirds", 4));
    EXPECT_EQ(level->holdsPotato(), c.pullAt >= 0);
    int f = tumbo->currentFrame();
    EXPECT_GE(f, tumbo->labelFrame(c.label));
    if (*c.next) {
        EXPECT_LT(f, tumbo->labelFrame(c.next));
    }
}

INSTANTIATE_TEST_SUITE_P(Pulls, TwoBirdsLate,
                         ::testing::Values(Late{"NeverPulled", -1, "cry", ""}, Late{"PulledAtOneSecond", 1, "ku", "cry"},
                                           Late{"PulledJustBeforeTheDeadline", 4.8, "ku", "cry"}),
                         [](const ::testing::TestParamInfo<Late>& i) { return std::string(i.param.name); });

}  // namespace
