// The all-cleared screen's totals and the intro's texts.
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/ToolsRef.h"
#include "game/ScreenClass.h"
#include "support/GameFixture.h"

using namespace mipo;

class ResultScreens : public test::GameFixture {
protected:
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
    for (auto c : cases) {
        Game::save("isAllPass", false);
        Game::save("gameTime", c.ms);
        Game::save("lossTimes", 7);
        Game::save("initTime", 0.0);  // the switch then adds no time of its own
        Game::startClass(screenByName("GameAllPass"));
        ASSERT_TRUE(until("screen GameAllPass", 3));
        frames(60);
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
    EXPECT_EQ(Game::readNumber("gameTime"), frozen);
}

TEST_F(ResultScreens, IntroNamesTheLevelByItsPosition) {
    bootToTitle();
    Game::startClass(screenByName("GameReady"), Data{std::string("GameSceneOnDuty")});
    ASSERT_TRUE(until("screen GameReady GameSceneOnDuty", 3));
    frames(30);
    EXPECT_EQ(text("levelName"), "3、值日生");
    EXPECT_EQ(text("message"), Game::getLevelData("GameSceneOnDuty", "message").value());
    EXPECT_EQ(text("zuozhe"), "");
}
