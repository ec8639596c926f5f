// The courage trial level: the weed goes straight home, at its old depth,
// from any drop off the hero; and the hero's clip holds the frames that the
// level's frame scripts and loops name inside the labels playing then.
#include "engine/display/MovieClip.h"
#include "engine/input/TouchProcessor.h"
#include "game/Find.h"
#include "game/LevelRef.h"
#include "support/GameFixture.h"

using namespace mipo;

class CourageTrial : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameSceneTheCourageOfTrial");
        ASSERT_TRUE(until("level GameSceneTheCourageOfTrial", 20));
        frames(60);
        level = Game::currentLevel();
        ASSERT_NE(level, nullptr);
        weed = findByName(level, "cao");
        hero = findAs<engine::MovieClip>(level, "mipo");
        croc = findByName(level, "eyu");
        ASSERT_TRUE(weed && hero && croc);
        home = {weed->x(), weed->y()};
        homeDepth = ToolsRef::getZIndex(weed.get());
    }
    engine::Point centre(const engine::DisplayObjectPtr& o) {
        engine::Rect b = o->boundsIn(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Picks the weed up, carries it so that its centre lies over `to` (stage
    // coordinates) and answers its depth while held; the finger then lifts.
    int dragWeedTo(engine::Point to) {
        engine::Point from = centre(weed);
        auto& touches = app->engine().touches();
        touches.enqueue(0, engine::TouchPhase::Began, from.x, from.y);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            touches.enqueue(0, engine::TouchPhase::Moved, from.x + (to.x - from.x) * i / 10,
                            from.y + (to.y - from.y) * i / 10);
            frames(1);
        }
        int held = ToolsRef::getZIndex(weed.get());
        touches.enqueue(0, engine::TouchPhase::Ended, to.x, to.y);
        frames(1);
        return held;
    }

    LevelRef* level = nullptr;
    engine::DisplayObjectPtr weed, croc;
    engine::MovieClipPtr hero;
    engine::Point home;
    int homeDepth = 0;
};

TEST_F(CourageTrial, AWeedDroppedOffTheHeroIsBackHomeAtOnceAtItsOldDepth) {
    engine::Point heroAt = centre(hero);
    const struct {
        const char* where;
        engine::Point at;
    } misses[] = {
        {"on the crocodile's middle", centre(croc)},
        {"beside the hero", {heroAt.x + hero->width() + 80, heroAt.y}},
        {"back where it floats", centre(weed)},
    };
    auto* scene = weed->parent();
    for (const auto& m : misses) {
        int held = dragWeedTo(m.at);
        EXPECT_EQ(held, scene->numChildren() - 1) << m.where << ": drawn on top while held";
        EXPECT_DOUBLE_EQ(weed->x(), home.x) << m.where;
        EXPECT_DOUBLE_EQ(weed->y(), home.y) << m.where;
        EXPECT_EQ(ToolsRef::getZIndex(weed.get()), homeDepth) << m.where;
        EXPECT_TRUE(weed->visible()) << m.where;
    }
    frames(120);
    EXPECT_FALSE(level->isOver);
    EXPECT_EQ(level->outcome(), "none");

    dragWeedTo(heroAt);
    EXPECT_TRUE(level->isOver);
    EXPECT_FALSE(weed->visible());
    EXPECT_EQ(hero->currentLabel(), "win");
    EXPECT_FALSE(hero->isPlaying());
}

TEST_F(CourageTrial, TheWeedTouchesTheHeroNeitherAtTheStartNorOverTheCrocodile) {
    EXPECT_FALSE(ToolsRef::hitObjects(weed.get(), hero.get()));
    engine::Point c = centre(croc), w = centre(weed);
    weed->setPosition(weed->x() + c.x - w.x, weed->y() + c.y - w.y);
    EXPECT_FALSE(ToolsRef::hitObjects(weed.get(), hero.get()));
}

TEST_F(CourageTrial, HeroFramesLieInsideTheLabelsThatPlayThen) {
    // Frames counted from 1, as frame scripts count them.
    const struct {
        int frame;
        const char* label;
    } frames[] = {
        {49, "over3"},   // the rope catches the undisguised jump
        {80, "over3"},   // end of its dangling loop ...
        {51, "over3"},   // ... and where the loop goes back to
        {130, "win"},    // end of the disguised bounce ...
        {101, "win"},    // ... and where it goes back to
        {141, "over1"},  // the goddess's shock as he falls
        {hero->totalFrames() - 1, "over1"},
    };
    for (const auto& f : frames) {
        hero->gotoAndStop(f.frame - 1);
        EXPECT_EQ(hero->currentLabel(), f.label) << "frame " << f.frame;
    }
    EXPECT_EQ(hero->labels().back().name, "over1");
    int standbyEnd = hero->labelFrame("run");
    EXPECT_EQ(hero->labelFrame("standby"), 0);
    EXPECT_LT(standbyEnd, 48);
}
