// The all-cleared screen's totals and the intro's texts.
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/ToolsRef.h"
#include "game/ScreenClass.h"
#include "game/LevelRef.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"

using namespace mipo;

class ResultScreens : public test::GameFixture {
protected:
    // A field that is not there gives a text that no check expects, so the comparison fails and
    // shows it instead of following a null pointer.
    std::string text(const char* name) {
        auto t = findAs<engine::TextField>(Game::root(), name);
        return t ? t->text() : "<missing>";
    }
};

TEST_F(ResultScreens, AllClearedShowsHoursMinutesAndLossesThenFreezesThem) {
    bootToTitle();
    struct Case {
        double ms;
        const char* hours;
        const char* minutes;
    } cases[] = {{3600000, "1", "0"}, {5999999, "1", "39"}, {0, "0", "0"}};
    // The middle row shows that parts of a minute are dropped: 5999999 ms less one hour leaves
    // 2399999 ms, which is 39.99 minutes and reads 39.
    for (auto c : cases) {
        // Showing the screen sets this flag, so each row has to clear what the row before it left
        // behind.
        Game::save("isAllPass", false);
        Game::save("gameTime", c.ms);
        Game::save("lossTimes", 7);
        Game::save("initTime", 0.0);  // the switch then adds no time of its own
        Game::startClass(screenByName("GameAllPass"));
        ASSERT_TRUE(until("screen GameAllPass", 3));
        frames(60);
        // Every row waits for the same screen line, so the lines gathered so far are dropped
        // before the next one.
        lines.clear();
        EXPECT_EQ(text("time"), c.hours) << c.ms;
        EXPECT_EQ(text("minute"), c.minutes) << c.ms;
        EXPECT_EQ(text("lossTimes"), "7");
        EXPECT_TRUE(Game::readBoolean("isAllPass"));
    }
    // Switching screens no longer adds play time once all is cleared.
    double frozen = Game::readNumber("gameTime");
    Game::startClass(screenByName("GameStart"));
    ASSERT_TRUE(until("screen GameStart", 3));
    // An exact comparison is right here, because the stored number must not have been touched at
    // all.
    EXPECT_EQ(Game::readNumber("gameTime"), frozen);
}

TEST_F(ResultScreens, IntroNamesTheLevelByItsPosition) {
    bootToTitle();
    Game::startClass(screenByName("GameReady"), Data{std::string("GameSceneOnDuty")});
    ASSERT_TRUE(until("screen GameReady GameSceneOnDuty", 3));
    frames(30);
    EXPECT_EQ(text("levelName"), "3、值日生");
    // The expected text comes from the level data, so rewording the message does not break the
    // test, while the numbered name above is fixed.
    EXPECT_EQ(text("message"), Game::getLevelData("GameSceneOnDuty", "message").value());
    EXPECT_EQ(text("zuozhe"), "");
}

// The result panels' shown buttons sit centred on the panel at every stage
// width, with and without the share button.
TEST_F(ResultScreens, ResultButtonRowsAreCentredOnThePanel) {
    struct Case { int w, h; const char* tag; bool share; } cases[] = {
        {1280, 720, "gameWin", false}, {1280, 720, "gameOver", false}, {1024, 768, "gameWin", false},
        {2400, 1080, "gameOver", false}, {1280, 720, "gameWin", true}, {2400, 1080, "gameOver", true}};
    // The stage size is an option given at boot, so each row boots the game anew.
    for (auto c : cases) {
        app::Options o;
        o.width = c.w;
        o.height = c.h;
        o.native = "fake";
        boot(o);
        if (c.share)  // as the remote value turning sharing on
            static_cast<native::FakeHost*>(app->native())->setAnswer("getOnlineString:open_share", "true");
        bootToTitle();
        Game::startGame("GameSceneFallInLove");
        ASSERT_TRUE(until("level GameSceneFallInLove", 20));
        frames(30);
        if (std::string(c.tag) == "gameWin") Game::currentLevel()->gameWin("");
        else Game::currentLevel()->gameOver("");
        ASSERT_TRUE(until(std::string("result ") + c.tag, 10));
        frames(90);
        // Goes from the panel up to the layer that holds it, so the lookups that follow stay
        // within this result layer.
        auto layer = findByName(Game::root(), "main")->parentShared();
        auto main = findByName(layer.get(), "main");
        engine::Rect panel = main->boundsIn(nullptr);
        // The bounds start far outside the stage, so the first visible button replaces both. The
        // row is then measured from its leftmost to its rightmost edge.
        double left = 1e9, right = -1e9;
        int shown = 0;
        // Between them the two panels use these names; a button that is absent or hidden is passed
        // over and takes no part in the width.
        for (const char* n : {"menu", "f5", "next", "help", "showoff"})
            if (auto b = findByName(main.get(), n); b && b->visible()) {
                engine::Rect r = b->boundsIn(nullptr);
                left = std::min(left, r.x);
                right = std::max(right, r.x + r.width);
                ++shown;
            }
        // A win shows three buttons and a loss two, with one more when sharing is on: a loss with
        // sharing makes 3. The count also keeps an empty row from reaching the centring check
        // unnoticed.
        EXPECT_EQ(shown, (std::string(c.tag) == "gameWin" ? 3 : 2) + (c.share ? 1 : 0));
        EXPECT_NEAR((left + right) / 2, panel.x + panel.width / 2, 1.5) << c.tag << " at " << c.w << "x" << c.h;
    }
}

// A first clear shows the gold it earned on the win panel; a second clear of
// the same level, which earns nothing, shows no gold.
TEST_F(ResultScreens, FirstClearShowsTheGoldItEarned) {
    bootToTitle();
    // Both rows expect 110: the first clear adds the 10 shown on the chip to a starting 100, and
    // the second leaves the total alone.
    struct Case { bool shown; int gold; } cases[] = {{true, 110}, {false, 110}};
    for (auto c : cases) {
        // Without this, the lines of the first clear would still be there when the second row
        // waits for the same ones.
        lines.clear();
        Game::startGame("GameSceneFallInLove");
        ASSERT_TRUE(until("level GameSceneFallInLove", 20));
        frames(30);
        Game::currentLevel()->gameWin("");
        ASSERT_TRUE(until("result gameWin", 10));
        frames(120);
        auto chip = findByName(Game::root(), "goldGain");
        // The second row expects no chip at all, not a hidden one, so the checks on its scale and
        // amount run only when it exists.
        EXPECT_EQ(chip != nullptr, c.shown);
        if (chip) {
            EXPECT_EQ(chip->scaleX(), 1);
            EXPECT_EQ(text("amount"), "+10");
        }
        EXPECT_EQ(Game::readInt("gold"), c.gold);
    }
}
