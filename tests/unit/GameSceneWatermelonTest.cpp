// Watermelon: a release anywhere but on the trunks is a strike, and the
// gauge's frame at that moment decides which: the hero hits himself, the
// melon explodes or the ground splits. Each band's edges are reached by
// running the level clock to the frame with the finger already down.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/level/GameSceneWatermelon.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class Watermelon : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
    }
    void build() {
        lines.clear();
        Game::startGame("GameSceneWatermelon");
        ASSERT_TRUE(until("level GameSceneWatermelon", 20));
        frames(60);  // the curtain opens
        level = dynamic_cast<GameSceneWatermelon*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        tumbo = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, "tumbo"));
        energy = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, "energy"));
        kuzi = findByName(level, "kuzi");
        ASSERT_TRUE(tumbo && energy && kuzi);
    }
    void finger(engine::TouchPhase phase, engine::Point at) {
        app->engine().touches().enqueue(0, phase, at.x, at.y);
        frames(1);
    }
    engine::Point centre(const engine::DisplayObjectPtr& o) {
        engine::Rect b = o->boundsIn(&app->engine().stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // A point of the sea, clear of everyone.
    engine::Point sea() {
        engine::Rect b = findByName(level, "melon")->boundsIn(&app->engine().stage());
        return {b.x + b.width / 2, b.y - 150};
    }
    void runGaugeTo(int frame) {
        for (int i = 0; i < 300 && energy->currentFrame() != frame; ++i) frames(1);
        ASSERT_EQ(energy->currentFrame(), frame);
    }
    GameSceneWatermelon* level = nullptr;
    engine::MovieClipPtr tumbo, energy;
    engine::DisplayObjectPtr kuzi;
};

struct Band {
    int frame;          // of the gauge, from 0
    const char* route;  // "self", "boom" or "ground"
};

TEST_F(Watermelon, TheGaugeFrameAtTheReleaseDecidesTheStrike) {
    const Band bands[] = {{0, "self"},    {29, "self"},   {30, "ground"}, {31, "boom"},  {53, "boom"},
                          {54, "ground"}, {64, "ground"}, {65, "boom"},   {89, "boom"},  {90, "ground"},
                          {91, "self"},   {119, "self"},  {120, "ground"}};
    for (const auto& b : bands) {
        build();
        ASSERT_GE(energy->totalFrames(), 121);
        double x0 = tumbo->x();
        finger(engine::TouchPhase::Began, sea());
        runGaugeTo(b.frame);
        EXPECT_FALSE(level->isOver) << "a finger held down strikes (frame " << b.frame << ")";
        finger(engine::TouchPhase::Ended, sea());
        ASSERT_TRUE(level->isOver) << b.frame;
        // The gauge stops where it was read.
        EXPECT_FALSE(energy->isPlaying()) << b.frame;
        EXPECT_EQ(energy->currentFrame(), b.frame);
        std::string route = tumbo->currentLabel() == "hitground" ? "ground"
                            : tumbo->x() > x0                    ? "boom"
                                                                 : "self";
        EXPECT_EQ(route, b.route) << "gauge frame " << b.frame;
        if (route != "ground") {
            EXPECT_EQ(tumbo->currentLabel(), "pickup") << b.frame;
        }
        EXPECT_FALSE(kuzi->visible()) << b.frame;
    }
}

// Whatever the gauge shows, the trunks win; and once a strike is decided a
// release on them changes nothing.
TEST_F(Watermelon, TheTrunksWinAtAnyFrameButNotAfterAStrike) {
    for (int frame : {0, 60, 120}) {
        build();
        runGaugeTo(frame);
        finger(engine::TouchPhase::Began, centre(kuzi));
        finger(engine::TouchPhase::Ended, centre(kuzi));
        EXPECT_TRUE(level->isOver) << frame;
        EXPECT_EQ(tumbo->currentLabel(), "tuo") << frame;
        EXPECT_TRUE(energy->isPlaying()) << "the win leaves the gauge running (frame " << frame << ")";
    }
    build();
    engine::Point trunks = centre(kuzi);
    runGaugeTo(10);
    finger(engine::TouchPhase::Began, sea());
    finger(engine::TouchPhase::Ended, sea());
    ASSERT_EQ(tumbo->currentLabel(), "pickup");
    finger(engine::TouchPhase::Began, trunks);
    finger(engine::TouchPhase::Ended, trunks);
    EXPECT_NE(tumbo->currentLabel(), "tuo");
    ASSERT_TRUE(until("gameOver GameSceneWatermelon", 6));
    EXPECT_FALSE(seen("gameWin"));
}

}  // namespace
