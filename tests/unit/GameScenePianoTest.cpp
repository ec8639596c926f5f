// Piano: the slap of the noise route lands on the hero at every stage width
// (the scene is centred, so a fixed stage point would miss him on wide screens).
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/level/GameScenePiano.h"
#include "support/GameFixture.h"

using namespace mipo;

class Piano : public test::GameFixture {
protected:
    void SetUp() override {}
    void startAt(int w, int h) {
        app::Options o;
        o.width = w;
        o.height = h;
        boot(o);
        bootToTitle();
        Game::startGame("GameScenePiano");
        ASSERT_TRUE(until("level GameScenePiano", 20));
        frames(60);
        level = Game::currentLevel();
        ASSERT_NE(level, nullptr);
    }
    void tap(const DisplayObjectPtr& obj) {
        engine::Rect b = obj->boundsIn(nullptr);
        auto& t = app->engine().touches();
        t.enqueue(0, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
        t.enqueue(0, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
    }
    LevelRef* level = nullptr;
};

TEST_F(Piano, SlapLandsOnTheHeroAtEveryStageWidth) {
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}, {800, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        startAt(w, h);
        auto hero = findAs<engine::MovieClip>(level, "tumbo");
        auto keys = findAs<engine::Image>(level, "jianpan");
        ASSERT_TRUE(hero && keys);
        engine::Point hip = hero->localToGlobal({0, 0});
        std::size_t before = level->children().size();
        tap(keys);
        // noise 0.6 s, ears 1.2 s, the walk 1.2 s, the slap 0.1 s, the fall 0.1 s later
        frames(static_cast<int>(3.4 * 60));
        ASSERT_FALSE(hero->visible());
        ASSERT_EQ(level->children().size(), before + 2) << "the palm and the knocked-down hero are added to the level";
        auto palm = level->children()[before];
        auto fly = level->children()[before + 1];
        engine::Rect p = palm->boundsIn(nullptr), m = fly->boundsIn(nullptr);
        EXPECT_TRUE(p.contains(hip.x, hip.y)) << "palm " << p.x << "," << p.y << " misses the hero at " << hip.x;
        EXPECT_LT(m.x, hip.x);
        EXPECT_GT(m.x + m.width, hip.x);
        // The palm stands at the same scene point whatever the width.
        engine::Point origin = hero->parent()->localToGlobal({0, 0});
        EXPECT_NEAR(p.x - origin.x, GameScenePiano::PALM_X, 1);
        EXPECT_NEAR(p.y - origin.y, GameScenePiano::PALM_Y, 1);
    }
}
