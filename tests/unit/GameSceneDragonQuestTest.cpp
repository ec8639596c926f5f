// Dragon quest on the level clock: the dragon's beat and its rests, the axe
// that only a resting dragon lets through, the box bumped from below, the
// hero on the box, and the fireballs.
#include "engine/input/Touch.h"
#include "game/level/GameSceneDragonQuest.h"
#include "support/GameFixture.h"

using namespace mipo;

class DragonQuest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneDragonQuest");
        ASSERT_TRUE(until("level GameSceneDragonQuest", 20));
        level = dynamic_cast<GameSceneDragonQuest*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->man && level->monster && level->axe);
    }
    // Runs frames until the level's own frame count reaches n.
    void toFrame(int n) {
        for (int i = 0; i < 6000 && level->curFrame < n; ++i) frames(1);
        ASSERT_EQ(level->curFrame, n);
    }
    void walkTo(double x) { level->man->setX(x); }
    // The axe's middle put on a point of the scene, and the drop decided there.
    bool dropAxeAt(double x, double y) {
        engine::Rect b = level->axe->boundsIn(level->spr_game.get());
        level->axe->setPosition(level->axe->x() + x - (b.x + b.width / 2), level->axe->y() + y - (b.y + b.height / 2));
        return level->dropAxe();
    }
    engine::Rect girlBounds() const { return level->girl->boundsIn(level->spr_game.get()); }
    // A key text of the pad, as its callback receives it.
    void press(const std::string& key) { level->onPress(key); }

    GameSceneDragonQuest* level = nullptr;
};

// The art pins the dragon's start, so its first rest and the first fireball
// come at known frames: the walkthrough tells the player when to act.
TEST_F(DragonQuest, DragonWalksItsBeatAndRestsAtKnownFrames) {
    EXPECT_DOUBLE_EQ(level->monster->x(), 330);
    int restStart = -1, restEnd = -1;
    double minX = 1e9, maxX = -1e9;
    for (int i = 0; i < 290; ++i) {
        frames(1);
        minX = std::min(minX, level->monster->x());
        maxX = std::max(maxX, level->monster->x());
        if (level->monsterRest && restStart < 0) restStart = level->curFrame;
        if (!level->monsterRest && restStart >= 0 && restEnd < 0) restEnd = level->curFrame;
    }
    EXPECT_EQ(restStart, 154);
    EXPECT_NEAR(restEnd - restStart, 72, 1);
    EXPECT_GT(minX, GameSceneDragonQuest::TURN_X - 1);
    EXPECT_LT(maxX, GameSceneDragonQuest::REST_X + 1);
    EXPECT_TRUE(level->fireBallList.empty());
    toFrame(300);
    EXPECT_EQ(level->fireBallList.size(), 1u);
    EXPECT_TRUE(level->monsterAttck);
    EXPECT_EQ(level->monster->currentLabel(), "fireball");
    // The ball flies over the head of a hero who stands still.
    frames(150);
    EXPECT_TRUE(level->fireBallList.empty());
    EXPECT_EQ(level->outcome(), "none");
    EXPECT_FALSE(level->isOver);
    EXPECT_FALSE(level->monsterBig);  // the mushroom in the box is out of the dragon's reach
}

TEST_F(DragonQuest, AxeOnlyPassesInsideOneRestAndOnTheGoddessStrip) {
    engine::Rect g = girlBounds();
    ASSERT_GE(g.width, 120);
    ASSERT_LE(g.width, 170);
    double midY = g.y + g.height / 2;
    toFrame(100);
    EXPECT_FALSE(level->canGrabAxe());
    EXPECT_FALSE(dropAxeAt(g.x + 72, midY));  // a walking dragon refuses
    toFrame(160);
    ASSERT_TRUE(level->monsterRest);
    EXPECT_TRUE(level->canGrabAxe());
    struct Case {
        double x;
        bool takes;
    };
    // The strip runs from 60 to 85 units right of her left edge; the axe is about 40 wide.
    for (const Case& c : {Case{g.x + 10, false}, Case{g.x + g.width - 5, false}, Case{g.x + 72, true}}) {
        if (!c.takes) {
            EXPECT_FALSE(dropAxeAt(c.x, midY)) << c.x - g.x;
            continue;
        }
        EXPECT_TRUE(dropAxeAt(c.x, midY));
    }
    EXPECT_TRUE(level->girlGetAxe);
    EXPECT_FALSE(level->axe->visible());
    EXPECT_FALSE(level->isOver);  // the hero can still die while she fights
    // No more fireballs, and the dragon stays put while she hacks it.
    double x = level->monster->x();
    until("gameWin GameSceneDragonQuest", 8);
    EXPECT_EQ(level->outcome(), "win");
    EXPECT_DOUBLE_EQ(level->monster->x(), x);
    EXPECT_TRUE(level->fireBallList.empty());
    EXPECT_EQ(level->monster->currentLabel(), "die");
}

TEST_F(DragonQuest, GrabDuringARestDroppedAfterItEndedGoesBack) {
    toFrame(200);
    ASSERT_TRUE(level->canGrabAxe());
    toFrame(235);
    ASSERT_FALSE(level->monsterRest);
    engine::Rect g = girlBounds();
    EXPECT_FALSE(dropAxeAt(g.x + 72, g.y + g.height / 2));
    EXPECT_FALSE(level->girlGetAxe);
}

TEST_F(DragonQuest, HeroDiesWhileTheGoddessFightsAndTheWinNeverComes) {
    toFrame(160);
    engine::Rect g = girlBounds();
    ASSERT_TRUE(dropAxeAt(g.x + 72, g.y + g.height / 2));
    walkTo(level->monster->x() - 60);
    frames(2);
    EXPECT_TRUE(level->isOver);
    EXPECT_TRUE(until("gameOver GameSceneDragonQuest", 5));
    frames(400);
    EXPECT_EQ(level->outcome(), "lose");
    EXPECT_FALSE(seen("gameWin"));
}

// Bumping the box from below: only right of x 180 does it ding and open; an
// open box feeds the dragon, which grows, and ends the fireballs and the axe.
TEST_F(DragonQuest, BoxBumpedFromBelow) {
    struct Case {
        double x;
        bool opens;
    };
    for (const Case& c : {Case{172, false}, Case{178, false}, Case{200, true}}) {
        while (level->isJump || level->isDown) frames(1);
        walkTo(c.x);
        lines.clear();
        press("up");
        frames(40);
        EXPECT_EQ(level->boxIsOpen, c.opens) << c.x;
        EXPECT_FALSE(level->isJump || level->isDown) << c.x << ": back on the ground";
        EXPECT_DOUBLE_EQ(level->man->y(), level->groundY) << c.x;
        EXPECT_EQ(level->outcome(), "none");
    }
    EXPECT_EQ(level->box->currentLabel(), "open");
    EXPECT_FALSE(level->canGrabAxe());
    for (int i = 0; i < 180 && !level->monsterBig; ++i) frames(1);
    ASSERT_TRUE(level->monsterBig);
    EXPECT_EQ(level->monster->currentLabel(), "big");
    frames(150);
    EXPECT_FALSE(level->mushrooms->visible());
    EXPECT_EQ(level->monster->currentLabel(), "fire");
    // The grown dragon does not reach the hero under the box; no fireball comes any more.
    frames(900);
    EXPECT_TRUE(level->fireBallList.empty());
    EXPECT_EQ(level->outcome(), "none");
    // Walking right, he runs into it.
    press("right");
    EXPECT_TRUE(until("gameOver GameSceneDragonQuest", 5));
}

// Coming from the right, a jump whose top clears the box lands on it;
// walking off its left end drops him to the ground.
TEST_F(DragonQuest, HeroLandsOnTheBoxAndWalksOffIt) {
    level->monsterDir.clear();
    level->monster->setX(600);  // out of the way
    walkTo(297);  // his top clears the box before he is over it
    press("left");
    press("up");
    for (int i = 0; i < 90 && !level->manInBox; ++i) frames(1);
    ASSERT_TRUE(level->manInBox);
    EXPECT_DOUBLE_EQ(level->man->y(), level->box->y());
    press("moved");
    walkTo(200);
    frames(5);
    EXPECT_TRUE(level->manInBox);
    EXPECT_DOUBLE_EQ(level->man->y(), level->box->y());
    press("left");
    for (int i = 0; i < 120 && (level->manInBox || level->isDown); ++i) frames(1);
    EXPECT_FALSE(level->manInBox);
    EXPECT_DOUBLE_EQ(level->man->y(), level->groundY);
    EXPECT_LT(level->man->x(), 170);
    EXPECT_FALSE(level->boxIsOpen);
    EXPECT_EQ(level->outcome(), "none");
}

// Several fireballs at once: each leaves the list on its own, the others fly on.
TEST_F(DragonQuest, FireballsLeaveTheListOneByOne) {
    walkTo(-300);  // out of the way (wide screens show this far)
    level->monsterFireBallAttck();
    frames(20);
    level->monsterFireBallAttck();
    ASSERT_EQ(level->fireBallList.size(), 2u);
    auto second = level->fireBallList[1];
    for (int i = 0; i < 200 && level->fireBallList.size() == 2; ++i) frames(1);
    ASSERT_EQ(level->fireBallList.size(), 1u);
    EXPECT_EQ(level->fireBallList[0], second);
    EXPECT_TRUE(second->parent());
    double x = second->x();
    frames(1);
    EXPECT_DOUBLE_EQ(second->x(), x - level->fireBallSpeed);
    for (int i = 0; i < 200 && !level->fireBallList.empty(); ++i) frames(1);
    EXPECT_TRUE(level->fireBallList.empty());
    EXPECT_FALSE(second->parent());
}

TEST_F(DragonQuest, FireballHitsAJumpingHero) {
    walkTo(50);
    toFrame(300);
    ASSERT_EQ(level->fireBallList.size(), 1u);
    frames(40);
    press("up");
    EXPECT_TRUE(until("gameOver GameSceneDragonQuest", 4));
    EXPECT_EQ(level->man->currentLabel(), "die");
}

TEST_F(DragonQuest, PauseFreezesTheClockTheDragonAndTheHero) {
    toFrame(50);
    press("right");
    level->pause();
    double mx = level->man->x(), dx = level->monster->x();
    frames(120);
    EXPECT_EQ(level->curFrame, 50);
    EXPECT_DOUBLE_EQ(level->man->x(), mx);
    EXPECT_DOUBLE_EQ(level->monster->x(), dx);
    level->resume();
    frames(1);
    EXPECT_EQ(level->curFrame, 51);
}

TEST_F(DragonQuest, LeftScreenEdgeStopsTheHero) {
    press("left");
    frames(600);
    double edge = level->spr_game->globalToLocal({0, 0}).x;
    engine::Rect m = level->man->boundsIn(level->spr_game.get());
    EXPECT_GE(m.x, edge - 4);
    EXPECT_LE(m.x, edge + 4);
    EXPECT_EQ(level->manDir, "");
    EXPECT_EQ(level->outcome(), "none");
}
