// Mouse: the moments of the routes that a play script cannot see. The hero
// freezes at his clip's frame index 104 as the new wall is done and is
// knocked back 50 units each way when the rat bursts through; the dog's body
// vanishes into the fight; a bag touching both the trap and the hero wins.
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/level/GameSceneMouse.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

class Mouse : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneMouse");
        ASSERT_TRUE(until("level GameSceneMouse", 20));
        frames(60);
        level = Game::currentLevel();
        ASSERT_NE(level, nullptr);
        for (auto [name, slot] : {std::pair{"tumbo", &tumbo}, {"hole", &hole}, {"dog", &dog}, {"pingzi", &trap},
                                  {"shupian", &bag}, {"bingxiang", &fridge}})
            *slot = std::dynamic_pointer_cast<engine::MovieClip>(findByName(level, name));
        ASSERT_TRUE(tumbo && hole && dog && trap && bag && fridge);
    }
    void finger(engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    engine::Rect stageBounds(const engine::DisplayObjectPtr& o) { return o->boundsIn(&app->engine().stage()); }
    void tap(const engine::DisplayObjectPtr& o) {
        engine::Rect b = stageBounds(o);
        finger(engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        finger(engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    }
    // Runs frames until the clip shows frame index `index`; false after `limit` frames.
    bool untilFrame(const engine::MovieClipPtr& mc, int index, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (mc->currentFrame() == index) return true;
            frames(1);
        }
        return false;
    }
    LevelRef* level = nullptr;
    engine::MovieClipPtr tumbo, hole, dog, trap, bag, fridge;
};

TEST_F(Mouse, TheHeroStopsAtIndex104WhenTheWallIsDoneAndIsKnockedBackWhenItBursts) {
    engine::Point home{tumbo->x(), tumbo->y()};
    tap(findByName(level, "tong"));
    ASSERT_TRUE(untilFrame(hole, 120));
    EXPECT_EQ(tumbo->currentFrame(), 104);
    EXPECT_FALSE(tumbo->isPlaying());
    EXPECT_EQ(tumbo->currentLabel(), "chan");
    ASSERT_TRUE(untilFrame(hole, 185));
    EXPECT_EQ(tumbo->currentLabel(), "scare");
    EXPECT_EQ(tumbo->x(), home.x + 50);
    EXPECT_EQ(tumbo->y(), home.y + 50);
    EXPECT_TRUE(until("gameOver GameSceneMouse", 3));
}

TEST_F(Mouse, TheDogsBodyVanishesIntoTheFightAndTheRatGloatsAfterwards) {
    auto body = dog->elementByName("dog");
    ASSERT_TRUE(body);
    tap(dog);
    ASSERT_TRUE(untilFrame(dog, 73));
    EXPECT_TRUE(body->visible());
    EXPECT_EQ(hole->currentLabel(), "walk");
    // Frame scripts run on the level's frame after the clip has shown the frame.
    frames(2);
    EXPECT_LE(dog->currentFrame(), 76);
    EXPECT_FALSE(body->visible());
    EXPECT_EQ(hole->currentFrame(), 0);
    EXPECT_TRUE(until("gameOver GameSceneMouse", 4));
    EXPECT_TRUE(dog->visible());
    EXPECT_EQ(hole->currentLabel(), "win");
    EXPECT_TRUE(hole->isPlaying());
}

TEST_F(Mouse, ABagTouchingBothTheTrapAndTheHeroWins) {
    tap(fridge);
    ASSERT_TRUE(bag->visible());
    engine::Rect b = stageBounds(bag), h = stageBounds(tumbo), t = stageBounds(trap);
    ASSERT_FALSE(b.intersects(h));
    ASSERT_FALSE(b.intersects(t));
    ASSERT_FALSE(h.intersects(t)) << "the drop below has to reach across the gap";
    // The bag's middle where its top edge overlaps the hero's feet and its bottom the trap's top.
    double x = std::max(h.x, t.x) + 10, y = (h.y + h.height + t.y) / 2;
    ASSERT_LT(t.y - (h.y + h.height), b.height - 20);
    engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
    finger(engine::TouchPhase::Began, c.x, c.y);
    for (int i = 1; i <= 6; ++i) finger(engine::TouchPhase::Moved, c.x + (x - c.x) * i / 6, c.y + (y - c.y) * i / 6);
    engine::Rect dropped = stageBounds(bag);
    EXPECT_TRUE(dropped.intersects(h));
    EXPECT_TRUE(dropped.intersects(t));
    finger(engine::TouchPhase::Ended, x, y);
    EXPECT_FALSE(bag->visible());
    EXPECT_NE(tumbo->currentLabel(), "eat");
    EXPECT_EQ(trap->currentLabel(), "win");
    EXPECT_TRUE(until("gameWin GameSceneMouse", 6));
}

}  // namespace
