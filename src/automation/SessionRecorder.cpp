/*
 * Turns live input into timed script lines while tracking the frame and finger positions a replay
 * would have after them. Except for moves, an input first brings the script's frame up to the
 * application's with a wait, then writes its line, and each line adds the frames it takes to the
 * script's count. Moves are held per finger and written later, so one frame gives one step.
 * begin() has to run first, as it writes the starting state and sets the starting frame; after
 * finish() further lines are dropped.
 */
#include "automation/SessionRecorder.h"

#include <cmath>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/LevelRef.h"

namespace automation {

namespace {
// Two decimals, with no minus on zero: -0.001 prints as -0.00 and comes back as 0.00.
std::string fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    return s == "-0.00" ? "0.00" : s;
}

// A name or store key has to stand as one word in a line: blanks would split it, and a leading @
// would look like the stage position touch() writes.
bool usableName(const std::string& n) {
    if (n.empty() || n[0] == '@' || n[0] == '"' || n[0] == '#') return false;
    for (char ch : n)
        if (ch == ' ' || ch == '\t' || ch == '/' || ch == '\r' || ch == '\n') return false;
    return true;
}

// A line break would end the script line in the middle of the value.
bool textFits(const std::string& s) {
    for (char ch : s)
        if (ch == '\n' || ch == '\r') return false;
    return true;
}

// A store value as a `store` line writes it; "" when a line cannot.
std::string valueWord(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return "";
        char buf[64];
        // Seventeen significant digits bring the same double back. 3.0 prints as 3 and gets .0
        // added so that it stays apart from the integer 3, while 1e20 prints as 1e+20 and counts
        // as unwritable.
        std::snprintf(buf, sizeof buf, "%.17g", d);
        std::string s = buf;
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        return s.find('e') == std::string::npos ? s : "";
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        return textFits(s) ? "\"" + s + "\"" : "";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i].get<long long>());
        return s + "]";
    }
    return "";
}
}  // namespace

SessionRecorder::SessionRecorder(mipo::app::App& app, std::filesystem::path file)
    : _app(app), _path(std::move(file)), _lookup(app, nullptr) {
    // A failed open leaves _file null; ok() reports that, and the writing methods then do nothing.
    _file = std::fopen(_path.string().c_str(), "w");
}

// Closes a file that finish() has not closed, without writing held moves or the final checks.
SessionRecorder::~SessionRecorder() {
    if (_file) std::fclose(_file);
}

void SessionRecorder::line(const std::string& text, long long framesTaken) {
    if (!_file || _finished) return;
    // Held moves happened earlier, so they go in ahead of this text.
    flushMoves();
    std::fprintf(_file, "%s\n", text.c_str());
    std::fflush(_file);
    _scriptFrame += framesTaken;
}

// A script already at or past this frame gets no wait; later waits come out shorter until the
// application has caught up.
void SessionRecorder::waitUntil(long long frame) {
    if (frame > _scriptFrame) line("frames " + std::to_string(frame - _scriptFrame), frame - _scriptFrame);
}

// The flush comes first because written moves advance _scriptFrame, on which the length of the
// wait depends. With the script at 10, a move held from frame 12 and the application at 15, the
// lines are frames 2, the move (now at 13) and frames 2.
void SessionRecorder::waitUntilNow() {
    flushMoves();
    waitUntil(_app.frameCount());
}

// Writes the moves made but not written yet (line() calls it first, except from here).
void SessionRecorder::flushMoves() {
    // line() calls back into this method, and the flag stops that recursion.
    if (_flushing) return;
    _flushing = true;
    for (int id = 0; id < 10; ++id) {
        Finger& f = _fingers[id];
        if (f.pendingFrame < 0) continue;
        long long at = f.pendingFrame;
        f.pendingFrame = -1;
        // The player's position plus the offset gives the target. A step under 0.01 is skipped,
        // and since f.x and f.y stay put it counts towards the next one.
        double mx = f.px + f.dx - f.x, my = f.py + f.dy - f.y;
        if (!f.down || std::hypot(mx, my) < 0.01) continue;
        waitUntil(at);
        line("move " + std::to_string(id) + " by " + fixed(mx) + " " + fixed(my), 1);
        // Add the rounded step, as written: 12.456 goes out as 12.46, and adding the exact value
        // would let the rounding errors pile up.
        f.x += std::stod(fixed(mx));
        f.y += std::stod(fixed(my));
    }
    _flushing = false;
}

void SessionRecorder::begin() {
    if (!_file) return;
    const auto& o = _app.options();
    std::string args = "--seed " + std::to_string(o.seed.value_or(0));
    if (o.width != 1280 || o.height != 720) args += " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
    // The native part answers the game's questions; a replay asks the same one.
    if (std::string kind = o.native.value_or("desktop"); kind != "none") args += " --native " + kind;
    std::fprintf(_file, "# args: %s\n# A session recorded in a window. Replay it with\n"
                        "#   mipo --headless --script %s %s\n",
                 args.c_str(), _path.filename().string().c_str(), args.c_str());
    // The store as the session found it, so that the replay starts from the same saved game.
    if (auto* store = mipo::Game::store())
        for (const auto& k : store->keys()) {
            std::string v = usableName(k) ? valueWord(*store->get(k)) : "";
            if (v.empty()) std::fprintf(_file, "# the store's %s cannot be written as a line\n", k.c_str());
            else std::fprintf(_file, "store %s %s\n", k.c_str(), v.c_str());
        }
    std::fflush(_file);
    // The lines above take no frames, so counting starts at the application's present frame.
    _scriptFrame = _app.frameCount();
}

// Window ids outside 0..9 are mapped when they go down and keep that finger until they lift. -1
// makes touch() ignore the event: the id never went down, or no finger is free.
int SessionRecorder::scriptFinger(int id, bool down) {
    if (id >= 0 && id < 10) return id;
    if (auto it = _ids.find(id); it != _ids.end()) return it->second;
    if (!down) return -1;
    // Search from 9 downwards, away from the low ids that are kept as they are; 0 is not handed
    // out. With 9 taken, window id 42 gets 8.
    for (int k = 9; k >= 1; --k) {
        bool used = _fingers[k].down;
        for (const auto& [w, s] : _ids) used = used || s == k;
        if (!used) return _ids[id] = k;
    }
    return -1;
}

void SessionRecorder::touch(int windowId, int phase, double x, double y) {
    using engine::TouchPhase;
    auto ph = static_cast<TouchPhase>(phase);
    int id = scriptFinger(windowId, ph == TouchPhase::Began);
    if (id < 0) return;
    Finger& f = _fingers[id];
    std::string sid = std::to_string(id);
    if (ph == TouchPhase::Began) {
        if (f.down) return;
        waitUntilNow();
        auto& stage = _app.engine().stage();
        engine::DisplayObject* hit = stage.hitTest({x, y});
        std::string target = "@" + fixed(x) + "," + fixed(y);
        double tx = std::stod(fixed(x)), ty = std::stod(fixed(y));
        // The nearest named object that holds what was touched, when a script
        // touching it by name reaches that same thing.
        for (engine::DisplayObject* o = hit; o && o != &stage; o = o->parent()) {
            if (!usableName(o->name())) continue;
            Target t;
            t.path = {o->name()};
            t.text = o->name();
            double px, py;
            // All three must hold: the name finds this very object, a touch can reach it, and the
            // point chosen lands on what the player hit. Otherwise the position is written; names
            // further up are not tried.
            if (_lookup.find(t, false) == o && _lookup.reachablePoint(o, px, py) && stage.hitTest({px, py}) == hit) {
                target = o->name();
                tx = px;
                ty = py;
            }
            break;
        }
        f = Finger{};
        f.down = true;
        f.x = tx;
        f.y = ty;
        // The script may press elsewhere than the player. If it presses at 120 for the player's
        // 100, dx is 20, so a later 110 means 130 to the script, a move of 10.
        f.dx = tx - x;
        f.dy = ty - y;
        line("down " + sid + " " + target, 1);
    } else if (ph == TouchPhase::Ended) {
        if (!f.down) return;
        waitUntilNow();
        double mx = x + f.dx - f.x, my = y + f.dy - f.y;
        // The lift may come at a position that no move reported; a difference under half a unit is
        // ignored.
        if (std::hypot(mx, my) >= 0.5) {
            line("move " + sid + " by " + fixed(mx) + " " + fixed(my), 1);
            f.x += std::stod(fixed(mx));
            f.y += std::stod(fixed(my));
        }
        // Cleared only after waitUntilNow(), because flushMoves() drops the held move of a finger
        // that is not down.
        f.down = false;
        line("up " + sid, 1);
        if (windowId != id) _ids.erase(windowId);
    } else if (f.down) {
        // The moves of one frame make one step: the last position counts.
        long long now = _app.frameCount();
        if (f.pendingFrame >= 0 && f.pendingFrame != now) flushMoves();
        f.pendingFrame = now;
        f.px = x;
        f.py = y;
    }
}

void SessionRecorder::liftAll() {
    for (int id = 0; id < 10; ++id)
        if (_fingers[id].down) {
            waitUntilNow();
            _fingers[id].down = false;
            line("up " + std::to_string(id), 1);
        }
    _ids.clear();
}

void SessionRecorder::key(bool down, int code) {
    waitUntilNow();
    line(std::string(down ? "keydown " : "keyup ") + std::to_string(code), 1);
}

void SessionRecorder::accel(double x, double y, double z) {
    waitUntilNow();
    line("accel " + fixed(x) + " " + fixed(y) + " " + fixed(z), 1);
}

void SessionRecorder::background(bool toBackground) {
    waitUntilNow();
    line(toBackground ? "background" : "foreground", 0);
}

void SessionRecorder::finish() {
    if (!_file || _finished) return;
    waitUntilNow();
    // What the session ended on, checked by the replay.
    if (!mipo::Game::lastScreen().empty()) line("expect screen " + mipo::Game::lastScreen(), 0);
    if (auto* l = mipo::Game::currentLevel()) {
        line("expect level " + l->levelTag(), 0);
        line("expect outcome " + l->outcome(), 0);
    }
    // Set after the checks, since line() writes nothing once this is true.
    _finished = true;
    std::fclose(_file);
    _file = nullptr;
}

}  // namespace automation
