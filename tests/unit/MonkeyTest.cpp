/*
 * Runs the whole game headless, driven either by a written play script or by the monkey's random
 * inputs, and checks that failures are caught and can be repeated. The monkey writes its inputs
 * down as a script, and the tests feed that text to a script runner in a fresh game. The shared
 * seed and the frame counts make the two runs comparable. In each run the event sink is connected
 * before boot and, unless the process crashes, removed before the runner or monkey goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "app/App.h"
#include "automation/Monkey.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "native/NativeParts.h"

namespace {

using namespace mipo;

app::Options headless() {
    app::Options o;
    o.headless = true;
    o.data = MIPO_TEST_DATA_DIR;
    // The monkey's own seed is also 5 in these tests; a replay repeats a run only if the game
    // starts from the same seed.
    o.seed = 5;
    return o;
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// rc is 0 for a pass and 1 for a failed line; replay itself gives 2, with the parser's message,
// for text that does not parse.
struct Replay {
    int rc;
    std::string printed;
    long long frames;
};

Replay replay(const std::string& text, bool invariants) {
    auto parsed = automation::parseScript(text);
    if (auto* e = std::get_if<automation::ParseError>(&parsed)) return {2, e->message, 0};
    app::App app(headless());
    std::FILE* out = std::tmpfile();
    automation::ScriptRunner runner(app, out);
    if (invariants) runner.enableInvariants();
    app.setEventSink([&](long long f, const std::string& l) { runner.onEvent(f, l); });
    app.boot();
    int rc = runner.run(std::get<automation::Script>(parsed));
    // The runner is declared after the game and so is destroyed before it; the sink must not be
    // left pointing at it.
    app.setEventSink(nullptr);
    std::rewind(out);
    std::string printed;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, out)) printed += buf;
    std::fclose(out);
    return {rc, printed, app.frameCount()};
}

struct MonkeyRun {
    int rc;
    std::string broken, summary;
    long long frames;
};

MonkeyRun runMonkey(const std::filesystem::path& script, long long inputs, std::map<long long, std::string> inject) {
    app::App app(headless());
    automation::Monkey::Options mo;
    mo.inputs = inputs;
    mo.seed = 5;
    mo.script = script;
    // The caller reads the script after the run and deletes it itself.
    mo.keepScript = true;
    // The key is the number of the input at which the given script line is planted among the
    // random ones.
    mo.inject = std::move(inject);
    automation::Monkey monkey(app, mo);
    app.setEventSink([&](long long f, const std::string& l) { monkey.onEvent(f, l); });
    app.boot();
    int rc = monkey.run();
    app.setEventSink(nullptr);
    return {rc, monkey.broken(), monkey.summary(), app.frameCount()};
}

// The invariants checked along a script: a broken one fails the line during
// which it broke; a level played and left puts the counts back.
TEST(Invariants, FailTheLineDuringWhichTheyBreak) {
    const std::string title = "until screen GameStart within 20\nwait 3\nexpect baseline\n";
    const std::string level = "start GameSceneFallInLove\nuntil level GameSceneFallInLove within 20\nwait 1\n";
    struct Case {
        std::string script;
        const char* failure;  // null: passes
    } cases[] = {
        {"frames 30\nstore gold -5\nframes 2\n", "FAIL line 3: invariant broken: gold is negative: -5"},
        {title + level + "expect baseline\n", "FAIL line 7: back at the title with"},
        {title + level + "tap pause\nuntil layer GamePauseLayer within 2\nwait 1\ntap home\n"
                         "until screen GameStart within 5\nwait 3\nexpect baseline\nreboot\n" + title,
         nullptr},
    };
    for (const auto& c : cases) {
        Replay r = replay(c.script, true);
        EXPECT_EQ(r.rc, c.failure ? 1 : 0) << c.script << r.printed;
        if (c.failure) {
            EXPECT_NE(r.printed.find(c.failure), std::string::npos) << c.script << r.printed;
        }
    }
    // Without --invariants the negative gold passes unnoticed.
    EXPECT_EQ(replay(cases[0].script, false).rc, 0);
}

// The script a broken monkey run leaves behind replays headless to the same
// failure at the same line and frame.
TEST(Monkey, TheRunThatBrokeAnInvariantReplaysToTheSameFailure) {
    // The process id keeps test processes that run side by side from sharing a script.
    auto script = std::filesystem::temp_directory_path() / ("monkey-test-" + std::to_string(::getpid()) + ".play");
    MonkeyRun run = runMonkey(script, 400, {{250, "store gold -1"}});
    ASSERT_EQ(run.rc, 1) << run.summary;
    EXPECT_NE(run.broken.find("gold is negative"), std::string::npos) << run.broken;
    std::string text = readText(script);
    // The script is removed before the replay, so a failed comparison leaves nothing in the
    // temporary directory.
    std::filesystem::remove(script);
    Replay r = replay(text, true);
    EXPECT_EQ(r.rc, 1);
    // The text before the first colon is the line number, which must turn up again in the replay's
    // own FAIL message.
    std::string line = run.broken.substr(0, run.broken.find(':'));  // "line N"
    EXPECT_NE(r.printed.find("FAIL " + line + ": invariant broken: gold is negative"), std::string::npos)
        << run.broken << "\n" << r.printed.substr(r.printed.size() > 2000 ? r.printed.size() - 2000 : 0);
    // Equal frame counts show that the replay kept the monkey's timing and did not just reach the
    // same error by another way.
    EXPECT_EQ(r.frames, run.frames);
}

// A frame budget bounds a whole script, whatever its commands ask for: waits
// end, drags and shakes stop moving, `until` fails naming the budget.
TEST(ScriptRunnerBudget, NoCommandRunsFramesPastTheBudget) {
    // Each command alone asks for more than the 40 frames allowed; "wait 100" would be 6000.
    auto parsed = automation::parseScript(
        "wait 100\nframes 5000\nshake 1000\ndrag @10,10 by 500 0 in 100\nmove 1 by 5 5 in 50\n"
        "until never within 100\n");
    ASSERT_TRUE(std::holds_alternative<automation::Script>(parsed));
    app::App app(headless());
    std::FILE* out = std::tmpfile();
    automation::ScriptRunner runner(app, out);
    app.setEventSink([&](long long f, const std::string& l) { runner.onEvent(f, l); });
    app.boot();
    // The budget is set after boot, so the frames of starting up are not part of the 40.
    runner.setFrameBudget(40);
    long long before = app.frameCount();
    EXPECT_EQ(runner.run(std::get<automation::Script>(parsed)), 1);
    app.setEventSink(nullptr);
    EXPECT_EQ(app.frameCount() - before, 40);
    // The commands cut short do not count as failures; the run fails only at `until`, whose
    // condition can no longer be met.
    EXPECT_EQ(runner.failure(), "the frame budget is spent; no line starting with \"never\" so far");
    std::fclose(out);
}

// A game that crashes under the monkey (here a deliberate fault of the fake
// native part, planted as an input) leaves the script of the run behind,
// ending with the line that crashed it, and the script crashes a fresh game
// the same way. Each crash happens in a child process.
app::Options withFault() {
    app::Options o = headless();
    o.native = "fake";
    return o;
}

void crashingMonkey(const std::filesystem::path& script) {
    app::App app(withFault());
    // The cast is unchecked and holds only because withFault chooses the fake native part.
    static_cast<native::FakeHost*>(app.native())->crashOnStatus("fault");
    automation::Monkey::Options mo;
    mo.inputs = 400;
    mo.seed = 5;
    mo.script = script;
    mo.inject = {{150, "native fault now"}};
    automation::Monkey monkey(app, mo);
    app.setEventSink([&](long long f, const std::string& l) { monkey.onEvent(f, l); });
    app.boot();
    monkey.run();
    app.setEventSink(nullptr);
    std::fprintf(stderr, "the monkey ended without a crash: %s\n", monkey.broken().c_str());
    // A death test needs an unsuccessful exit, so ending with 0 makes it fail if the crash did not
    // come.
    std::exit(0);
}

void replayWithFault(const std::string& text) {
    auto parsed = automation::parseScript(text);
    // Exit code 3 would count as a death, but without the expected message, so a script that does
    // not parse still fails the test.
    if (!std::holds_alternative<automation::Script>(parsed)) std::exit(3);
    app::App app(withFault());
    static_cast<native::FakeHost*>(app.native())->crashOnStatus("fault");
    automation::ScriptRunner runner(app, nullptr);
    app.setEventSink([&](long long f, const std::string& l) { runner.onEvent(f, l); });
    app.boot();
    runner.run(std::get<automation::Script>(parsed));
    app.setEventSink(nullptr);
    std::fprintf(stderr, "the replay ended without a crash\n");
    std::exit(0);
}

TEST(MonkeyDeathTest, TheRunThatCrashedLeavesAScriptThatCrashesAgain) {
    auto script = std::filesystem::temp_directory_path() / ("monkey-crash-" + std::to_string(::getpid()) + ".play");
    // A script left from an earlier run would make the exists check pass without this run having
    // written one.
    std::filesystem::remove(script);
    // The crash happens in a child process, so the file is the only thing that comes back from it.
    EXPECT_DEATH(crashingMonkey(script), "deliberate fault on the status fault");
    ASSERT_TRUE(std::filesystem::exists(script)) << "the crash left no script";
    std::string text = readText(script);
    std::filesystem::remove(script);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With no newline in the text, rfind gives npos, and adding 1 wraps to 0, so the whole text is
    // taken as the last line.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "native fault now") << "the script ends with the line that crashed";
    // The fault is planted at input 150, so well over a hundred lines should come before it.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 100) << "the inputs before it are there too";
    EXPECT_DEATH(replayWithFault(text), "deliberate fault on the status fault");
}

// A passing run holds every invariant, visits the title more than once and
// removes its script.
TEST(Monkey, APassingRunRemovesItsScript) {
    auto script = std::filesystem::temp_directory_path() / ("monkey-pass-" + std::to_string(::getpid()) + ".play");
    app::App app(headless());
    automation::Monkey::Options mo;
    mo.inputs = 300;
    mo.seed = 5;
    mo.script = script;
    automation::Monkey monkey(app, mo);
    app.setEventSink([&](long long f, const std::string& l) { monkey.onEvent(f, l); });
    app.boot();
    // keepScript is left at its default here, so a run that ends with 0 has to delete its script.
    EXPECT_EQ(monkey.run(), 0) << monkey.summary();
    app.setEventSink(nullptr);
    EXPECT_FALSE(std::filesystem::exists(script));
}

}  // namespace
