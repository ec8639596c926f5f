// Without the shared menu and rewards art every screen and layer still builds
// (a log line names what is missing), layers take themselves away, and a
// paused level is resumed.
#include <unistd.h>

#include <filesystem>

#include "engine/anim/Clock.h"
#include "game/LevelRef.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"

using namespace mipo;
namespace fs = std::filesystem;

namespace {
fs::path dataWithoutMenuArt() {
    auto dir = test::scratchFolder("screens-noart");
    // The two named bundles are the ones left out; the rest of the game data is linked, so the
    // boot can still finish.
    test::linkGameData(dir, {"CommonMenu", "CommonShop"});
    return dir;
}

class BareLevel : public LevelRef {
    MIPO_CLASS(BareLevel)
public:
    // The load list is empty, so the level has no files of its own to wait for.
    BareLevel() : LevelRef("GameSceneFallInLove", {}) {}
};
}  // namespace

class ScreensMissingArt : public test::GameFixture {
protected:
    void SetUp() override {
        engine::mainAnimator().setTimeScale(1);
        app::Options o;
        o.data = dataWithoutMenuArt();
        boot(o);
        ASSERT_TRUE(until("screen GameStart", 20));
        frames(30);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The helper is called again for its path, which also links the folder anew before it is
        // deleted. This comes after the base TearDown, when the app has stopped using the data;
        // remove_all deletes links without following them.
        fs::remove_all(dataWithoutMenuArt());
    }
};

TEST_F(ScreensMissingArt, EveryScreenAndLayerDegradesToALogLine) {
    app->engine().assets();  // the boot still completed without the bundles
    for (const char* screen : {"GameSelect", "GameAbout", "GameStart"}) {
        SCOPED_TRACE(screen);
        Game::startClass(screenByName(screen));
        ASSERT_TRUE(until(std::string("screen ") + screen, 5));
        frames(30);
    }
    for (const char* layer : {"GameSettingLayer", "GameIdeaLayer", "GameLockTips"}) {
        SCOPED_TRACE(layer);
        Game::pushClass(screenByName(layer));
        // Nothing is pressed here: without their art these layers must take themselves off.
        ASSERT_TRUE(until(std::string("removed ") + layer, 1));
    }

    auto level = std::make_shared<BareLevel>();
    Game::root()->addChild(level);
    Game::setCurrentLevel(level.get());
    frames(5);
    for (const char* layer : {"GamePauseLayer", "GameTipsLayer", "CommonShop"}) {
        SCOPED_TRACE(layer);
        Game::pushClass(screenByName(layer));
        frames(60);
        // A layer that paused the level on entry must undo that when it leaves for lack of art;
        // otherwise the player would face a frozen level with no button to resume it.
        EXPECT_EQ(engine::mainAnimator().timeScale(), 1);
        EXPECT_FALSE(level->isPause());
    }
    EXPECT_TRUE(seen("removed GamePauseLayer"));
    EXPECT_TRUE(seen("removed GameTipsLayer"));
}
