// Right-click pins in a window: each pinned finger shows a ring on the
// engine's overlay where it holds; a right click on the ring lifts it, and a
// screen change or going to the background lifts them all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/App.h"
#include "app/DesktopInput.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/ScreenClass.h"

using namespace mipo;

namespace {

class Pins : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window without a display
        dir = std::filesystem::temp_directory_path() / ("mipo-pins-" + std::to_string(::getpid()));
        app::Options o;
        o.data = MIPO_TEST_DATA_DIR;
        o.store = dir;
        o.native = "none";
        o.trace = {"touch"};
        app = std::make_unique<app::App>(o);
        app->setEventSink([this](long long, const std::string& l) { lines.push_back(l); });
        ASSERT_TRUE(app->boot());
        for (int i = 0; i < 1200 && Game::lastScreen() != "GameStart"; ++i) app->frame();
        frames(60);
    }
    void TearDown() override {
        app->setEventSink(nullptr);
        app.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
    void rightClick(double x, double y) {
        engine::Point p = app->engine().stageToOutput(x, y);
        for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_RIGHT;
            e.button.x = static_cast<int>(std::lround(p.x));
            e.button.y = static_cast<int>(std::lround(p.y));
            SDL_PushEvent(&e);
        }
        frames(2);
    }
    bool seen(const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    // The rings on the overlay, as their centres.
    std::vector<engine::Point> rings() {
        std::vector<engine::Point> out;
        for (const auto& c : app->engine().overlay().children()) {
            engine::Rect b = c->boundsIn(nullptr);
            out.push_back({b.x + b.width / 2, b.y + b.height / 2});
        }
        return out;
    }
    std::filesystem::path dir;
    std::unique_ptr<app::App> app;
    std::vector<std::string> lines;
};

TEST_F(Pins, EachPinShowsARingWhereItHoldsUntilLifted) {
    ASSERT_NE(app->input(), nullptr);
    rightClick(300, 400);
    rightClick(700, 200);
    EXPECT_EQ(app->input()->pinCount(), 2u);
    auto r = rings();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].x, 300, 1.5);
    EXPECT_NEAR(r[0].y, 400, 1.5);
    EXPECT_NEAR(r[1].x, 700, 1.5);
    EXPECT_TRUE(seen("touch 1 began") && seen("touch 2 began"));
    // The ring is no touch target: the stage's own objects answer under it.
    for (const auto& c : app->engine().overlay().children()) EXPECT_FALSE(c->touchable());

    rightClick(305, 395);  // on the first ring: lifts that pin only
    EXPECT_TRUE(seen("touch 1 ended"));
    EXPECT_FALSE(seen("touch 2 ended"));
    EXPECT_EQ(app->input()->pinCount(), 1u);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_NEAR(rings()[0].x, 700, 1.5);
}

TEST_F(Pins, AScreenChangeOrTheBackgroundLiftsEveryPin) {
    rightClick(300, 400);
    rightClick(700, 200);
    Game::startClass(screenByName("GameSelect"));
    for (int i = 0; i < 300 && Game::lastScreen() != "GameSelect"; ++i) frames(1);
    frames(2);
    EXPECT_EQ(app->input()->pinCount(), 0u);
    EXPECT_TRUE(rings().empty());
    EXPECT_TRUE(seen("touch 1 ended") && seen("touch 2 ended"));

    rightClick(500, 500);
    ASSERT_EQ(rings().size(), 1u);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    frames(2);
    EXPECT_EQ(app->input()->pinCount(), 0u);
    EXPECT_TRUE(rings().empty());
}

}  // namespace
