/*
 * Plays a parsed script against the running app: each command becomes touches, keys, store writes
 * or checks, and time advances by calling the app's frame function. run() passes commands in order
 * to execute(), which range-checks, hands over to exec() and then applies the checks common to all
 * commands, stopping at the first failure. Lines arriving through onEvent() are kept in _lines,
 * which until and the expect commands search by prefix. _broken and _artError collect trouble
 * noticed while a command runs, and execute() turns them into failures afterwards. Touch commands
 * share _fingers, so a move or up relies on the position left by an earlier one.
 */
#include "automation/ScriptRunner.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "log.h"
#include "native/NativeParts.h"

namespace automation {

using engine::DisplayObject;
using engine::TouchPhase;

namespace {
// In frames this is 24 * 3600 * 60 = 5,184,000, the limit for the frames command. A shake swing
// takes 12 frames, hence five a second and a limit of 432,000 swings.
constexpr double MAX_SECONDS = 24 * 3600;  // longer waits are certainly a typo

// Rounds up at 60 frames a second: 0.3 s gives 18 frames and 0.01 s gives 1. The small subtraction
// keeps a product that rounding left just above a whole number from costing an extra frame. Zero
// seconds gives zero frames.
long long framesFor(double seconds) { return static_cast<long long>(std::ceil(seconds * 60 - 1e-9)); }

// An object counts as visible when it and all its parents are; one hidden parent is enough to hide
// it. Being attached to the stage is not checked.
bool visibleChain(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// Every object in drawing order (parents before their children).
void walk(DisplayObject* o, const std::function<void(DisplayObject*)>& f) {
    // The callback runs before the child list is read, so children it adds here are walked too.
    // The list is then copied, so later changes to the container cannot upset the loop.
    f(o);
    if (auto* c = dynamic_cast<engine::Container*>(o))
        for (const auto& k : std::vector<engine::DisplayObjectPtr>(c->children())) walk(k.get(), f);
}

// An object is inside itself. A null start gives false.
bool isInside(const DisplayObject* o, const DisplayObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// A value as a script line shows it; text that is not valid UTF-8 is shown
// with replacement characters instead of throwing.
std::string valueText(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Covers a key that is missing from the store. A stored text "absent" is shown with quotes, so the
// two can be told apart in a message.
std::string valueText(const nlohmann::json* v) { return v ? valueText(*v) : "absent"; }

// A missing key equals nothing, not even a JSON null. Numbers are compared by value across types,
// so a stored integer 1 matches a wanted 1.0; other types must match exactly.
bool sameValue(const nlohmann::json* stored, const nlohmann::json& want) {
    if (!stored) return false;
    if (stored->is_number() && want.is_number()) return stored->get<double>() == want.get<double>();
    return *stored == want;
}
}  // namespace

ScriptRunner::ScriptRunner(mipo::app::App& app, std::FILE* out) : _app(app), _out(out) {}

void ScriptRunner::onEvent(long long frame, const std::string& line) {
    // The stage size is the first line of every run, even before the boot's own lines.
    if (!_stagePrinted) {
        // Set before the nested call, which would otherwise come back here without end.
        _stagePrinted = true;
        const auto& o = _app.options();
        onEvent(frame, "stage " + std::to_string(engine::Engine::designWidthFor(o.width, o.height)) + " " +
                           std::to_string(static_cast<int>(engine::Engine::DESIGN_HEIGHT)));
    }
    // Kept even when there is no output file, because until and the expect commands read from
    // here.
    _lines.push_back(line);
    // The first art error is the one kept; execute() reports it once the current command is done.
    if (_artError.empty() && line.rfind(engine::ART_ERROR, 0) == 0) _artError = line;
    if (_invariants) _invariants->onEvent(line);
    if (!_out) return;
    std::fprintf(_out, "[%lld] %s\n", frame, line.c_str());
    // Flushed line by line so that the output is complete up to the last event if the process
    // dies.
    std::fflush(_out);
}

// _untilFrom is an index into _lines, so the two must be reset together; a stale index would make
// until skip new lines.
void ScriptRunner::forgetLines() {
    _lines.clear();
    _untilFrom = 0;
}

// Records and prints the reason, and returns false so that callers can write "return fail(...)". A
// second call for the same command replaces _failure.
bool ScriptRunner::fail(const Command& c, const std::string& why) {
    _failure = why;
    if (!_out) return false;
    std::fprintf(_out, "FAIL line %d: %s\n", c.line, why.c_str());
    std::fflush(_out);
    return false;
}

// May stop early: when the frame budget is spent, the app wants to quit, or an invariant broke.
// Callers are not told, so those that care test the conditions themselves.
void ScriptRunner::runFrames(long long n) {
    for (long long i = 0; i < n && framesLeft() && !_app.quitRequested() && _broken.empty(); ++i) {
        // Only a positive budget is counted down; other values stay as they are.
        if (_framesLeft > 0) --_framesLeft;
        _app.frame();
        // Checked after each frame, so the loop ends on the very frame that broke the invariant.
        if (_invariants) _broken = _invariants->afterFrame();
    }
}

// Finds the first line at or after index from that starts with prefix. The index goes to at only
// on success.
bool ScriptRunner::seen(const std::string& prefix, size_t from, size_t* at) const {
    for (size_t i = from; i < _lines.size(); ++i)
        if (_lines[i].rfind(prefix, 0) == 0) {
            if (at) *at = i;
            return true;
        }
    return false;
}

// Looks before running any frame, so a line printed since the last match succeeds at once. "within
// 5" allows 300 frames and 301 looks, the last one after the final frame.
bool ScriptRunner::until(const Command& c) {
    size_t at = 0;
    long long budget = framesFor(c.seconds);
    for (long long i = 0;; ++i) {
        if (seen(c.text, _untilFrom, &at)) {
            // Later searches start behind the match, so two equal until commands need two lines. A
            // match at index 7 makes the next search start at 8; lines passed over on the way are
            // not seen by until again.
            _untilFrom = at + 1;
            return true;
        }
        if (i >= budget || !framesLeft() || _app.quitRequested() || !_broken.empty()) break;
        runFrames(1);
    }
    // No message here: execute() reports the broken invariant itself.
    if (!_broken.empty()) return false;
    if (!framesLeft()) return fail(c, "the frame budget is spent; no line starting with \"" + c.text + "\" so far");
    return fail(c, "expected a line starting with \"" + c.text + "\" within " + mipo::toLogText(c.seconds) +
                       " s; none appeared");
}

// Returns the last visible match of the walk, so for a single name the one drawn latest wins. If
// none is visible and allowHidden is set, the first hidden match is returned. A point target has
// no path and gives null.
DisplayObject* ScriptRunner::find(const Target& t, bool allowHidden) const {
    auto& stage = _app.engine().stage();
    DisplayObject* best = nullptr;
    DisplayObject* hidden = nullptr;
    // Matches the whole path: each name a descendant at any depth of the one before.
    std::function<void(DisplayObject*, size_t)> match = [&](DisplayObject* o, size_t depth) {
        // depth is the index of the name that o matched. For "a/b/c" the objects matched as a, b
        // and c come in with depth 0, 1 and 2, and only 2 + 1 equals the path size. Deeper names
        // are sought below o, so "a/a" needs two nested objects.
        if (depth + 1 == t.path.size()) {
            if (visibleChain(o)) best = o;
            else if (!hidden) hidden = o;
            return;
        }
        if (auto* c = dynamic_cast<engine::Container*>(o))
            for (const auto& k : c->children())
                walk(k.get(), [&](DisplayObject* d) {
                    if (d->name() == t.path[depth + 1]) match(d, depth + 1);
                });
    };
    walk(&stage, [&](DisplayObject* o) {
        if (!t.path.empty() && o->name() == t.path[0]) match(o, 0);
    });
    if (best) return best;
    return allowHidden ? hidden : nullptr;
}

// Finds a point, in stage coordinates, where a touch would land on the object: the centre of its
// bounds if possible, else the nearest working grid point. x and y are left alone when it returns
// false.
bool ScriptRunner::reachablePoint(DisplayObject* obj, double& x, double& y) const {
    auto& stage = _app.engine().stage();
    engine::Rect b = obj->boundsIn(&stage);
    auto reaches = [&](double px, double py) {
        DisplayObject* hit = stage.hitTest({px, py});
        // The bare stage as the hit means nothing touchable lies at that point.
        if (!hit || hit == &stage) return false;
        // The object or one of its parts, or a touch group that holds it.
        return isInside(hit, obj) || (dynamic_cast<engine::Container*>(hit) &&
                                      static_cast<engine::Container*>(hit)->touchGroup() && isInside(obj, hit));
    };
    double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    if (reaches(cx, cy)) {
        x = cx;
        y = cy;
        return true;
    }
    // The grid has 25 x 25 points, edges included; bounds 240 units wide are probed every 10
    // units.
    constexpr int N = 24;
    double bestD = INFINITY;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= N; ++j) {
            double px = b.x + b.width * i / N, py = b.y + b.height * j / N;
            double d = std::hypot(px - cx, py - cy);
            // The distance is compared first, which saves a hit test for points that could not
            // improve the result.
            if (d < bestD && reaches(px, py)) {
                bestD = d;
                x = px;
                y = py;
            }
        }
    return bestD < INFINITY;
}

// For the start of a touch: a named object must be visible and hit by the touch. A point target is
// taken as given, without a hit test.
bool ScriptRunner::touchPoint(const Command& c, const Target& t, double& x, double& y) {
    if (t.isPoint) {
        x = t.x;
        y = t.y;
        return true;
    }
    DisplayObject* o = find(t, false);
    if (!o || !reachablePoint(o, x, y)) return fail(c, "no reachable object " + t.text);
    return true;
}

// For the end of a movement: the object may be hidden or covered, since a finger already down can
// go there. The centre of its bounds is used without a hit test.
bool ScriptRunner::endPoint(const Command& c, const Target& t, double& x, double& y) {
    if (t.isPoint) {
        x = t.x;
        y = t.y;
        return true;
    }
    DisplayObject* o = find(t, true);
    if (!o) return fail(c, "no object " + t.text);
    engine::Rect b = o->boundsIn(&_app.engine().stage());
    x = b.x + b.width / 2;
    y = b.y + b.height / 2;
    return true;
}

// Only queues the touch; the commands run a frame after each call. The position is remembered for
// a later "move ... by" or "up".
void ScriptRunner::finger(int id, int phase, double x, double y) {
    _app.engine().touches().enqueue(id, static_cast<TouchPhase>(phase), x, y);
    _fingers[id] = {phase != static_cast<int>(TouchPhase::Ended), x, y};
}

void ScriptRunner::glide(int id, double x0, double y0, double x1, double y1, double seconds) {
    // At least one step, so a time of 0 jumps to the end in one frame.
    long long steps = std::max<long long>(1, framesFor(seconds));
    for (long long i = 1; i <= steps && framesLeft(); ++i) {
        // Starts at step 1 because the finger is already at the start, and reaches exactly 1 at
        // the last step. From x 100 to 190 in 0.3 s there are 18 moves of 5 units.
        double r = static_cast<double>(i) / steps;
        finger(id, static_cast<int>(TouchPhase::Moved), x0 + (x1 - x0) * r, y0 + (y1 - y0) * r);
        runFrames(1);
    }
}

// Returns 0 when all commands passed and 1 at the first that failed; the rest are not run.
int ScriptRunner::run(const Script& script) {
    if (!_stagePrinted) {
        // Set first so that onEvent() prints this line, with the live stage size, and does not add
        // its own computed from the options.
        _stagePrinted = true;
        auto& stage = _app.engine().stage();
        onEvent(_app.frameCount(), "stage " + std::to_string(static_cast<int>(stage.stageWidth())) + " " +
                                       std::to_string(static_cast<int>(stage.stageHeight())));
    }
    for (const auto& c : script.commands)
        if (!execute(c)) return 1;
    return 0;
}

bool ScriptRunner::execute(const Command& c) {
    if (c.seconds < 0 || c.seconds > MAX_SECONDS)
        return fail(c, "a time of " + mipo::toLogText(c.seconds) + " s is out of range");
    // Counts of frames or swings beyond a day of game time are certainly typos.
    if ((c.type == CommandType::Frames && c.count > MAX_SECONDS * 60) ||
        (c.type == CommandType::Shake && c.count > MAX_SECONDS * 5))
        return fail(c, "a count of " + std::to_string(c.count) + " is out of range");
    bool ok = exec(c);
    // Tested before the command's own result, because until and others can stop on a broken
    // invariant without giving a reason.
    if (!_broken.empty()) return fail(c, "invariant broken: " + _broken);
    if (!ok) return false;
    // Art that the game asked for and the bundles lack fails the script at
    // the command during which it showed.
    if (!_artError.empty()) return fail(c, _artError);
    // The store file is read back after each reboot and every STORE_CHECK_PERIOD commands.
    if (_invariants && mipo::Game::store() &&
        (c.type == CommandType::Reboot || ++_commandsRun % STORE_CHECK_PERIOD == 0)) {
        // A reboot gets here without advancing _commandsRun, as the condition is settled before
        // the increment.
        ++_storeChecks;
        mipo::Game::waitForStore();  // the file as the last save left it
        _broken = Invariants::storeReadable(mipo::Game::store()->file());
        if (!_broken.empty()) return fail(c, "invariant broken: " + _broken);
    }
    return true;
}

bool ScriptRunner::exec(const Command& c) {
    using T = CommandType;
    auto& eng = _app.engine();
    // Null when the app runs on another native host; native and answer then fail with a message.
    auto* fake = dynamic_cast<mipo::native::FakeHost*>(_app.native());
    double x = 0, y = 0, x2 = 0, y2 = 0;
    constexpr int BEGAN = static_cast<int>(TouchPhase::Began), ENDED = static_cast<int>(TouchPhase::Ended);
    switch (c.type) {
    case T::Wait: runFrames(framesFor(c.seconds)); return true;
    case T::Frames: runFrames(c.count); return true;
    case T::Until: return until(c);
    case T::Tap:
        if (!touchPoint(c, c.target, x, y)) return false;
        // Begin and end need a frame between them, so that the game sees the press before the
        // release.
        finger(0, BEGAN, x, y);
        runFrames(1);
        finger(0, ENDED, x, y);
        runFrames(1);
        return true;
    case T::DragTo:
    case T::DragBy:
        if (!touchPoint(c, c.target, x, y)) return false;
        if (c.type == T::DragTo) {
            if (!endPoint(c, c.target2, x2, y2)) return false;
        } else {
            x2 = x + c.dx;
            y2 = y + c.dy;
        }
        // Both ends are settled before the touch begins, so an object that moves along with the
        // finger does not shift the destination.
        finger(0, BEGAN, x, y);
        runFrames(1);
        glide(0, x, y, x2, y2, c.seconds);
        finger(0, ENDED, x2, y2);
        runFrames(1);
        return true;
    case T::Down:
        if (!touchPoint(c, c.target, x, y)) return false;
        finger(c.finger, BEGAN, x, y);
        runFrames(1);
        return true;
    case T::Move:
        if (!endPoint(c, c.target, x, y)) return false;
        finger(c.finger, static_cast<int>(TouchPhase::Moved), x, y);
        runFrames(1);
        return true;
    case T::MoveBy: {
        // Starts from where this finger was last put: after a down at (100, 50), moving by 20, 0
        // ends at (120, 50), which is the start for the next move.
        auto f = _fingers[c.finger];
        glide(c.finger, f.x, f.y, f.x + c.dx, f.y + c.dy, c.seconds);
        return true;
    }
    case T::Up: {
        auto f = _fingers[c.finger];
        finger(c.finger, ENDED, f.x, f.y);
        runFrames(1);
        return true;
    }
    case T::Key:
    case T::KeyDown:
    case T::KeyUp:
        // A plain key sends down and up before the same single frame; keydown and keyup send one
        // half each.
        if (c.type != T::KeyUp) eng.dispatchKey(engine::EventType::KEY_DOWN, static_cast<int>(c.count));
        if (c.type != T::KeyDown) eng.dispatchKey(engine::EventType::KEY_UP, static_cast<int>(c.count));
        runFrames(1);
        return true;
    case T::Accel:
        eng.dispatchAccelerometer(c.ax, c.ay, c.az);
        runFrames(1);
        return true;
    case T::Shake:
        for (long long i = 0; i < c.count * 2 && framesLeft(); ++i) {
            // One swing is a push each way, held 6 frames each. The default count of 4 gives 8
            // pushes over 48 frames.
            eng.dispatchAccelerometer(i % 2 == 0 ? 0.6 : -0.6, 0, 0);
            runFrames(6);
        }
        return true;
    // This and the next three commands do not call runFrames, so a script that needs time to pass
    // afterwards must ask for it.
    case T::Background: eng.dispatchStageEvent(engine::EventType::DEACTIVATE); return true;
    case T::Foreground: eng.dispatchStageEvent(engine::EventType::ACTIVATE); return true;
    case T::Reboot: _app.reboot(); return true;
    case T::Store: mipo::Game::save(c.name, c.value); return true;
    case T::Start:
        // Starting a level has to wait for the first screen; up to 3600 frames are allowed, and
        // none are run if a screen is already there.
        for (long long i = 0; i < framesFor(60) && framesLeft() && mipo::Game::lastScreen().empty(); ++i)
            runFrames(1);
        if (mipo::Game::lastScreen().empty())
            return fail(c, framesLeft() ? "the boot did not complete within 60 s"
                                        : "the frame budget is spent before the boot completed");
        mipo::Game::startGame(c.name);
        return true;
    case T::Native:
        if (!fake) return fail(c, "native needs --native fake");
        fake->queueStatus(c.name, c.text);
        return true;
    case T::Answer: {
        if (!fake) return fail(c, "answer needs --native fake");
        // Starts as a text; just the words true and false become JSON booleans, so "5" stays a
        // text.
        nlohmann::json v = c.text;
        // Remote configuration values are always texts ("true" stays a text).
        bool text = c.name.rfind("getOnlineString:", 0) == 0;
        if (!text && c.text == "true") v = true;
        else if (!text && c.text == "false") v = false;
        fake->setAnswer(c.name, v);
        return true;
    }
    case T::Screenshot: {
        if (!eng.saveScreenshot(std::filesystem::current_path() / c.name))
            return fail(c, "cannot write the screenshot " + c.name);
        return true;
    }
    case T::ExpectScreen:
        if (mipo::Game::lastScreen() == c.name) return true;
        return fail(c, "expected screen " + c.name + ", found " +
                           (mipo::Game::lastScreen().empty() ? "none" : mipo::Game::lastScreen()));
    case T::ExpectLevel: {
        auto* l = mipo::Game::currentLevel();
        // Having no level reads as "none", so a script can expect exactly that.
        std::string found = l ? l->levelTag() : "none";
        if (found == c.name) return true;
        return fail(c, "expected level " + c.name + ", found " + found);
    }
    case T::ExpectOutcome: {
        auto* l = mipo::Game::currentLevel();
        std::string found = l ? l->outcome() : "none";
        if (found == c.name) return true;
        return fail(c, "expected outcome " + c.name + ", found " + found);
    }
    case T::ExpectSeen:
        // Searches from the first kept line, whatever until has already passed over.
        if (seen(c.text, 0)) return true;
        return fail(c, "expected a line starting with \"" + c.text + "\"; none so far");
    case T::ExpectUnseen:
        if (!seen(c.text, 0)) return true;
        return fail(c, "expected no line starting with \"" + c.text + "\"; one was printed");
    case T::ExpectVisible:
        if (find(c.target, false)) return true;
        return fail(c, "expected " + c.target.text + " visible; no visible object has that name");
    case T::ExpectHidden:
        if (!find(c.target, false)) return true;
        return fail(c, "expected " + c.target.text + " hidden; it is visible");
    case T::ExpectInside: {
        // A hidden object fails here even if its bounds would fit.
        auto* o = find(c.target, false);
        if (!o) return fail(c, "expected " + c.target.text + " inside the stage; no visible object has that name");
        auto& stage = mipo::Game::stage();
        engine::Rect r = o->boundsIn(&stage);
        // Half a unit of slack for rounding.
        if (r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= stage.stageWidth() + 0.5 &&
            r.y + r.height <= stage.stageHeight() + 0.5)
            return true;
        // A message longer than the buffer, as with a long target name, is cut off by snprintf.
        char buf[160];
        std::snprintf(buf, sizeof buf, "expected %s inside the stage (%g x %g); its bounds are x %g to %g, y %g to %g",
                      c.target.text.c_str(), stage.stageWidth(), stage.stageHeight(), r.x, r.x + r.width, r.y,
                      r.y + r.height);
        return fail(c, buf);
    }
    case T::ExpectText:
    case T::ExpectTextStart: {
        // Hidden fields can be checked too. The cast gives null both for a missing object and for
        // one that is not a text field.
        auto* tf = dynamic_cast<engine::TextField*>(find(c.target, true));
        if (!tf) return fail(c, "no text field " + c.target.text);
        bool ok = c.type == T::ExpectText ? tf->text() == c.text : tf->text().rfind(c.text, 0) == 0;
        if (ok) return true;
        return fail(c, "expected text \"" + c.text + "\" in " + c.target.text + ", found \"" + tf->text() + "\"");
    }
    case T::ExpectCount: {
        long long n = 0;
        // Each comparison adds 0 or 1; all kept lines count, including those until has passed.
        for (const auto& l : _lines) n += l.rfind(c.text, 0) == 0;
        if (n == c.count) return true;
        return fail(c, "expected " + std::to_string(c.count) + " lines starting with \"" + c.text + "\", found " +
                           std::to_string(n));
    }
    case T::ExpectBaseline: {
        std::string why = _titleCounts.baseline();
        if (why.empty()) return true;
        return fail(c, why);
    }
    case T::ExpectStore: {
        // A null pointer means the key is missing, which is what "absent" tests; a stored null or
        // empty text is still present.
        const auto* v = mipo::Game::read(c.name);
        bool ok = c.absent ? v == nullptr : sameValue(v, c.value);
        if (ok) return true;
        return fail(c, "expected store " + c.name + " = " + (c.absent ? "absent" : valueText(c.value)) + ", found " +
                           valueText(v));
    }
    }
    return true;
}

}  // namespace automation
