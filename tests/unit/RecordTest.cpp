/*
 * Plays the first level in a window through synthetic mouse events while the app records it, then
 * parses the recorded script and runs it headless. Both runs feed an event sink that keeps the
 * lines marking the session's course, each with its frame number. The two lists and the two
 * outcomes must be equal. The window's app is destroyed before its script is read, and both runs
 * use the same seed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <variant>

#include "app/App.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/LevelRef.h"

namespace {

using namespace mipo;

// The frame number is part of each text, so comparing two lists compares timing as well as order.
struct Session {
    std::vector<std::string> events;  // "[frame] text" of the lines that mark the session's course
    std::string outcome;
};

// Each key ends in a space, so only the full first word of a line counts. Lines of other kinds,
// such as touches, are left out of the comparison.
bool marks(const std::string& line) {
    for (const char* k : {"screen ", "level ", "layer ", "removed ", "gameWin ", "gameOver ", "result "})
        if (line.rfind(k, 0) == 0) return true;
    return false;
}

// Drives a window through SDL's event queue, as a player's mouse would.
class Player {
public:
    // The script runner serves here only to find objects and their reachable points; no script is
    // run through it.
    explicit Player(app::App& app) : _app(app), _lookup(app, nullptr) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) _app.frame();
    }
    // Checks before each frame, so a condition that already holds costs none. The last check after
    // the loop also counts a condition met on the final frame allowed.
    bool until(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) _app.frame();
        return done();
    }
    // SDL mouse events carry whole output pixels, so the stage point is converted and rounded.
    SDL_Point pixel(double x, double y) {
        engine::Point p = _app.engine().stageToOutput(x, y);
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }
    // False means that the object was not found or has no point that can be reached; callers use x
    // and y only after true.
    bool where(const std::string& name, double& x, double& y) {
        automation::Target t;
        t.path = {name};
        t.text = name;
        auto* o = _lookup.find(t, false);
        return o && _lookup.reachablePoint(o, x, y);
    }
    // Only queues the event. The app takes it up in a later frame, so callers run frames after it.
    void button(bool down, SDL_Point p) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
    void motion(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&e);
    }
    // The place is looked up once, so the release lands on the pressed pixel even if the object
    // moves during the five frames between.
    bool tap(const std::string& name) {
        double x, y;
        if (!where(name, x, y)) return false;
        button(true, pixel(x, y));
        frames(5);
        button(false, pixel(x, y));
        frames(2);
        return true;
    }
    bool drag(const std::string& name, double dx, double dy, int steps) {
        double x, y;
        if (!where(name, x, y)) return false;
        button(true, pixel(x, y));
        frames(1);
        // With dx -203 and 30 steps, step 3 first moves to 2.5 / 30 of the way, about -16.9, and
        // then to 3 / 30, -20.3, before its frame runs.
        for (int i = 1; i <= steps; ++i) {
            // Two motions in some frames: the recorder keeps the last of a frame.
            if (i % 3 == 0) motion(pixel(x + dx * (i - 0.5) / steps, y + dy * (i - 0.5) / steps));
            motion(pixel(x + dx * i / steps, y + dy * i / steps));
            frames(1);
        }
        button(false, pixel(x + dx, y + dy));
        frames(1);
        return true;
    }

private:
    app::App& _app;
    automation::ScriptRunner _lookup;
};

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A player's session of the first level in a window, through the title, the
// level select and the intro, recorded and replayed headless: the same screens,
// level and outcome at the same frames.
TEST(RecordedSession, OfTheFirstLevelReplaysHeadlessToTheSameOutcome) {
    // A window without a display: SDL's dummy video driver.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("mipo-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "session.play";

    Session window;
    {
        // The app lives in this block so that it is gone before the script is read and before the
        // headless app is built.
        app::Options o;
        o.data = MIPO_TEST_DATA_DIR;
        o.store = dir / "store";
        o.native = "none";
        o.seed = 9;
        o.record = script;
        app::App app(o);
        app.setEventSink([&](long long f, const std::string& l) {
            if (marks(l)) window.events.push_back("[" + std::to_string(f) + "] " + l);
        });
        ASSERT_TRUE(app.boot());
        Player p(app);
        ASSERT_TRUE(p.until([] { return Game::lastScreen() == "GameStart"; }));
        p.frames(60);
        ASSERT_TRUE(p.tap("playBtn"));
        ASSERT_TRUE(p.until([] { return Game::lastScreen() == "GameSelect"; }));
        p.frames(60);
        ASSERT_TRUE(p.tap("GameSceneFallInLove"));
        ASSERT_TRUE(p.until([] { return Game::lastScreen() == "GameReady"; }));
        p.frames(60);
        ASSERT_TRUE(p.tap("start"));
        ASSERT_TRUE(p.until([&] {
            // Waits until the newest marked line is the level's start; the "]" ties the match to
            // the beginning of the text after the frame number.
            return !window.events.empty() && window.events.back().find("] level GameSceneFallInLove") != std::string::npos;
        }));
        p.frames(30);
        ASSERT_TRUE(p.drag("guide", -203, -60, 30));
        p.frames(20);
        // The results of these taps are not checked; the wait for an outcome below is what shows
        // whether they worked.
        for (const char* n : {"line", "windows", "bigMan"}) p.tap(n);
        ASSERT_TRUE(p.until([] { return Game::currentLevel()->outcome() != "none"; }, 900));
        window.outcome = Game::currentLevel()->outcome();
        p.frames(90);
        app.setEventSink(nullptr);
    }
    EXPECT_EQ(window.outcome, "win");

    std::string text = readText(script);
    // The line breaks on both sides make these searches match whole script lines, not parts of
    // longer ones.
    EXPECT_NE(text.find("\ndown 0 playBtn\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ndown 0 guide\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect outcome win\n"), std::string::npos) << text;

    auto parsed = automation::parseScript(text);
    ASSERT_TRUE(std::holds_alternative<automation::Script>(parsed)) << text;
    Session replay;
    int rc;
    {
        app::Options o;
        o.headless = true;
        o.data = MIPO_TEST_DATA_DIR;
        // Must equal the seed of the window session, since the replay is held to the same events
        // at the same frames.
        o.seed = 9;
        app::App app(o);
        automation::ScriptRunner runner(app, nullptr);
        app.setEventSink([&](long long f, const std::string& l) {
            // The runner gets every line, before the filter that picks those kept for the
            // comparison.
            runner.onEvent(f, l);
            if (marks(l)) replay.events.push_back("[" + std::to_string(f) + "] " + l);
        });
        app.boot();
        rc = runner.run(std::get<automation::Script>(parsed));
        EXPECT_EQ(rc, 0) << runner.failure() << "\n" << text;
        replay.outcome = Game::currentLevel() ? Game::currentLevel()->outcome() : "none";
        // The sink refers to the runner, which is declared after the app and so destroyed before
        // it; it is detached while both still exist.
        app.setEventSink(nullptr);
    }
    EXPECT_EQ(replay.outcome, window.outcome);
    EXPECT_EQ(replay.events, window.events) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
