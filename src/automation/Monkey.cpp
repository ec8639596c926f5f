/*
 * Drives the app with random inputs from one seeded generator and records each as a line of a play
 * script. run() calls playOne for every input; it picks a kind of input by a weighted draw and
 * hands play() a line of text. play() parses that line, writes it out and executes it through the
 * runner, so the run itself uses the same commands as its replay. Meanwhile onEvent keeps the
 * tallies and flags an arrival at the title, after which run() makes a checkpoint. The first
 * failed line ends the loop.
 */
#include "automation/Monkey.h"

#include <cmath>
#include <functional>
#include <variant>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/GameMain.h"

namespace automation {

namespace {
constexpr int FINGERS = 3;                // extra fingers 1..3 besides finger 0
constexpr long long SETTLE_FRAMES = 180;  // at the title before the counts are compared

// One hidden ancestor is enough to hide an object, so the whole chain up to the root is asked.
bool visibleChain(const engine::DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

void walk(engine::DisplayObject* o, const std::function<void(engine::DisplayObject*)>& f) {
    f(o);
    if (auto* c = dynamic_cast<engine::Container*>(o))
        for (const auto& k : c->children()) walk(k.get(), f);
}

// A small negative value can round to a signed zero; the sign is dropped, so -0.04 with one
// decimal gives "0.0".
std::string fixed(double v, int decimals = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    return s == "-0.0" || s == "-0.00" ? s.substr(1) : s;
}

std::string firstWord(const std::string& s, size_t from) {
    size_t end = s.find(' ', from);
    return s.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
}  // namespace

// The generator is seeded from _opts, not from the parameter, which has been moved from by then.
// This relies on _opts being declared before _rng in the class.
Monkey::Monkey(mipo::app::App& app, Options opts)
    : _app(app), _opts(std::move(opts)), _runner(app, nullptr), _rng(_opts.seed) {
    _runner.enableInvariants();
}

// Closes the script when an exception leaves run() midway. run() sets _file to null after its own
// close, so the file is not closed twice.
Monkey::~Monkey() {
    if (_file) std::fclose(_file);
}

void Monkey::onEvent(long long frame, const std::string& line) {
    _runner.onEvent(frame, line);
    auto kind = [&](const char* k) { return line.rfind(k, 0) == 0; };
    if (kind("screen ")) {
        std::string s = firstWord(line, 7);
        _screens.insert(s);
        // Only a flag is set here; run() makes the checkpoint once the current input has finished.
        if (s == "GameStart") _titleArrived = true;
    } else if (kind("layer ")) {
        _layers.insert(firstWord(line, 6));
    } else if (kind("level ")) {
        ++_levels[line.substr(6)];
        ++_levelRuns;
    } else if (kind("gameWin ")) {
        ++_wins;
    } else if (kind("gameOver ")) {
        ++_losses;
    }
}

// Needs _file open, so it may be called only from within run(). One call plays exactly one
// command, which keeps the line count in step with the file.
bool Monkey::play(const std::string& line) {
    auto parsed = parseScript(line);
    auto* script = std::get_if<Script>(&parsed);
    if (!script || script->commands.size() != 1) {
        _broken = "the monkey made a line it cannot parse: " + line;
        std::fprintf(_file, "# %s\n", _broken.c_str());
        return false;
    }
    Command c = script->commands[0];
    c.line = ++_line;
    std::fprintf(_file, "%s\n", line.c_str());
    // Written before it is played: a crash leaves the script behind complete.
    std::fflush(_file);
    bool ok = _runner.execute(c);
    _runner.forgetLines();
    if (!ok) {
        _broken = "line " + std::to_string(c.line) + ": " + _runner.failure();
        std::fprintf(_file, "# broken at %s\n", _broken.c_str());
        std::fflush(_file);
    }
    return ok;
}

// Turns away names the script parser would read differently as a target: '@' starts a point, '/'
// splits a path and a blank ends the word.
bool Monkey::usableName(const std::string& n) const {
    if (n.empty() || n[0] == '@' || n[0] == '"' || n[0] == '#') return false;
    for (char ch : n)
        if (ch == ' ' || ch == '\t' || ch == '/' || ch == '\r' || ch == '\n') return false;
    return true;
}

std::string Monkey::point(double x, double y) const { return "@" + fixed(x, 2) + "," + fixed(y, 2); }

// Each name is listed once, so twenty objects sharing a name weigh no more in the draw than a
// single one. Up to four random names are tried, and false means that none of them could be
// reached or that there were no names.
bool Monkey::pickTarget(std::string& word, double& x, double& y) {
    auto& stage = _app.engine().stage();
    std::vector<std::string> names;
    std::set<std::string> seen;
    walk(&stage, [&](engine::DisplayObject* o) {
        // The name is noted last, after the other tests, so a hidden object does not use up the
        // name of a visible one found later.
        if (o != &stage && usableName(o->name()) && visibleChain(o) && seen.insert(o->name()).second)
            names.push_back(o->name());
    });
    for (int attempt = 0; attempt < 4 && !names.empty(); ++attempt) {
        const std::string& n = names[between(0, static_cast<long long>(names.size()) - 1)];
        Target t;
        t.path = {n};
        t.text = n;
        // The same look-up and point the script runner makes when it replays the line.
        if (auto* o = _runner.find(t, false); o && _runner.reachablePoint(o, x, y)) {
            word = n;
            return true;
        }
    }
    return false;
}

// Answers "" when there are no levels or the index has no name; playOne then plays a single frame
// instead.
std::string Monkey::randomLevel() {
    int n = mipo::Game::getLevelCount();
    if (n <= 0) return "";
    return mipo::Game::getLevelNameFormIndex(static_cast<int>(between(0, n - 1))).value_or("");
}

bool Monkey::checkpoint() {
    // Cleared before the wait, so that if it is set again below, the title was entered anew while
    // waiting. The counts are then not compared, and the flag left standing makes run() try again
    // after the next input.
    _titleArrived = false;
    for (int k = 1; k <= FINGERS; ++k)
        if (_fingerDown[k]) {
            _fingerDown[k] = false;
            if (!play("up " + std::to_string(k))) return false;
        }
    if (!play("frames " + std::to_string(SETTLE_FRAMES))) return false;
    // Compared only when the title stayed for the whole wait, with no level behind it.
    if (_titleArrived || mipo::Game::lastScreen() != "GameStart" || mipo::Game::currentLevel()) return true;
    return play("expect baseline");
}

bool Monkey::playOne() {
    auto& stage = _app.engine().stage();
    double w = stage.stageWidth(), h = stage.stageHeight();
    std::string a;
    double x = 0, y = 0;
    // The limits below are cumulative percentages, so the order of the tests matters: under 34 is
    // a tap on a named object (34%), 34 to 40 a tap at a random point (6%), and 93.5 to 93.8 a
    // reboot (0.3%). What is left, from 93.8 up, is a short wait.
    double r = uniform(0, 100);
    auto seconds = [&](double lo, double hi) { return fixed(uniform(lo, hi), 2); };
    auto offset = [&] { return fixed(uniform(-400, 400)) + " " + fixed(uniform(-300, 300)); };
    if (r < 34) {
        if (!pickTarget(a, x, y)) return play("frames " + std::to_string(between(1, 30)));
        return play("tap " + a);
    }
    if (r < 40) return play("tap " + point(uniform(0, w), uniform(0, h)));
    if (r < 48) {
        std::string b;
        double x2, y2;
        if (!pickTarget(a, x, y) || !pickTarget(b, x2, y2)) return play("frames 1");
        return play("drag " + a + " to " + b + " in " + seconds(0.05, 0.8));
    }
    if (r < 58) {
        // With no reachable name the drag starts at a random point of the stage instead, so this
        // kind of input is not lost.
        if (!pickTarget(a, x, y)) a = point(uniform(0, w), uniform(0, h));
        return play("drag " + a + " by " + offset() + " in " + seconds(0.05, 0.8));
    }
    if (r < 64) {
        int k = static_cast<int>(between(1, FINGERS));
        std::string id = std::to_string(k);
        if (!_fingerDown[k]) {
            if (!pickTarget(a, x, y)) a = point(uniform(0, w), uniform(0, h));
            _fingerDown[k] = true;
            return play("down " + id + " " + a);
        }
        // A finger already down is moved or lifted with even odds, so it can stay down while other
        // inputs are played.
        if (uniform(0, 1) < 0.5) return play("move " + id + " by " + offset() + " in " + seconds(0, 0.5));
        _fingerDown[k] = false;
        return play("up " + id);
    }
    if (r < 69) return play("key " + std::to_string(between(37, 40)));
    if (r < 72) return play("key " + std::to_string(mipo::GameMain::BACK_KEY));
    if (r < 74) return play("shake " + std::to_string(between(1, 4)));
    // One input makes three script lines here; a failure in one stops the rest.
    if (r < 76)
        return play("background") && play("frames " + std::to_string(between(1, 60))) && play("foreground");
    if (r < 77) return play("accel " + fixed(uniform(-1.5, 1.5), 2) + " " + fixed(uniform(-1.5, 1.5), 2) + " " +
                            fixed(uniform(-1.5, 1.5), 2));
    if (r < 92) return play("frames " + std::to_string(between(1, 120)));
    if (r < 93.5) {
        std::string level = randomLevel();
        if (level.empty()) return play("frames 1");
        ++_starts;
        return play("start " + level);
    }
    if (r < 93.8) {
        ++_reboots;
        // Without this, a later checkpoint would write an "up" for a finger pressed before the
        // reboot.
        for (bool& d : _fingerDown) d = false;
        return play("reboot");
    }
    return play("frames " + std::to_string(between(1, 30)));
}

int Monkey::run() {
    _file = std::fopen(_opts.script.string().c_str(), "w");
    if (!_file) {
        _broken = "cannot write " + _opts.script.string();
        return 2;
    }
    std::fprintf(_file, "# args:%s --invariants\n", _opts.replayArgs.empty() ? "" : (" " + _opts.replayArgs).c_str());
    std::fprintf(_file, "# A monkey run of %lld inputs, seed %u. Replay it with\n", _opts.inputs, _opts.seed);
    std::fprintf(_file, "#   mipo --headless --script %s %s --invariants\n", _opts.script.filename().string().c_str(),
                 _opts.replayArgs.c_str());
    _line = 3;
    bool ok = true;
    for (_played = 0; ok && _played < _opts.inputs && !_app.quitRequested(); ++_played) {
        // A planted line runs before the random input of the same index and takes no draw from the
        // generator, so the draws themselves do not shift.
        if (auto it = _opts.inject.find(_played); it != _opts.inject.end()) ok = play(it->second);
        if (ok) ok = playOne();
        if (ok && _titleArrived) ok = checkpoint();
    }
    if (ok) ok = play("reboot");  // the store written out as on exit must read back too
    std::fclose(_file);
    _file = nullptr;
    // A failed run keeps its script whatever the option says, as that is what reproduces the
    // failure.
    if (ok && !_opts.keepScript) {
        std::error_code ec;
        std::filesystem::remove(_opts.script, ec);
    }
    return ok ? 0 : 1;
}

std::string Monkey::summary() const {
    std::string s = "monkey: " + std::to_string(_played) + " inputs, " + std::to_string(_app.frameCount()) +
                    " frames, " + std::to_string(_reboots) + " reboots, " + std::to_string(_levelRuns) +
                    " level runs (" + std::to_string(_starts) + " by start) over " + std::to_string(_levels.size()) +
                    " levels, " + std::to_string(_wins) + " wins, " + std::to_string(_losses) + " losses; screens";
    for (const auto& n : _screens) s += " " + n;
    s += "; layers";
    for (const auto& n : _layers) s += " " + n;
    // The cast is there only to call invariants() from a const method; the result is just read.
    auto* inv = const_cast<ScriptRunner&>(_runner).invariants();
    s += "; invariants checked after " + std::to_string(inv ? inv->frameChecks() : 0) + " frames, " +
         std::to_string(_runner.baselineChecks()) + " title counts, " + std::to_string(_runner.storeChecks()) +
         " store reads";
    s += _broken.empty() ? "; all held" : "; BROKEN " + _broken;
    return s;
}

}  // namespace automation
