/*
 * Runs a level's queued steps one after another. The builder methods wrap their work in a Step and
 * hand it to push, which stores it and calls pump; the step then calls its continuation to let the
 * next one start. _busy, _next and _stepSerial record where the route stands. A Route must be
 * owned by a shared_ptr before the first step is pushed, because pump calls shared_from_this().
 */
#include "game/Route.h"

#include "engine/core/Log.h"
#include "game/LevelRef.h"

namespace mipo {

Route::Route(LevelRef* level, bool inert) : _level(level), _inert(inert) {}

Route& Route::push(Step s) {
    if (_inert || _cancelled) return *this;
    _steps.push_back(std::move(s));
    pump();
    return *this;
}

// Starts steps while the route is idle. A step that calls back at once
// (a missing clip, a zero wait) is followed in the same loop, not by recursion.
void Route::pump() {
    if (_pumping) return;
    // Holds the route for the whole loop, since a step may drop the last outside reference to it.
    auto keep = shared_from_this();
    _pumping = true;
    while (!_cancelled && !_busy && _next < _steps.size()) {
        _busy = true;
        unsigned serial = ++_stepSerial;
        std::weak_ptr<Route> weak = keep;
        Next next = [weak, serial] {
            auto r = weak.lock();
            // A continuation counts once. If step 1 calls back twice, the second call finds either
            // _busy false or a serial of 2 instead of 1, and cannot skip a step.
            if (!r || r->_cancelled || !r->_busy || r->_stepSerial != serial) return;
            r->_busy = false;
            ++r->_next;
            r->pump();
        };
        // The step runs from a copy, because it may push more steps or cancel the route, and
        // either can destroy the stored one while it is running.
        Step s = _steps[_next];
        s(std::move(next));
    }
    _pumping = false;
}

void Route::cancel() {
    _cancelled = true;
    _steps.clear();
}

Route& Route::then(std::function<void()> f) {
    return push([f = std::move(f)](Next next) {
        if (f) f();
        next();
    });
}

Route& Route::wait(double s) {
    return push([this, s](Next next) { _level->setTimeout(s, std::move(next)); });
}

Route& Route::tween(const DisplayObjectPtr& obj, double s, const TweenProps& props, const std::string& transition) {
    std::weak_ptr<DisplayObject> weak = obj;
    return push([this, weak, s, props, transition](Next next) {
        auto t = _level->animate(weak.lock(), s, props, transition);
        // animate returns null when the object is gone, so the route moves on instead of waiting
        // for a tween that does not exist.
        if (!t) return next();
        t->setOnComplete(std::move(next));
    });
}

Route& Route::atFrame(const engine::MovieClipPtr& clip, int n) {
    std::weak_ptr<engine::MovieClip> weak = clip;
    return push([this, weak, n](Next next) {
        auto mc = weak.lock();
        // A frame outside 1 to totalFrames() would never be reached and the route would hang, so
        // it logs the fault and goes on.
        if (!mc || n < 1 || n > mc->totalFrames()) {
            engine::artFault(_level->levelTag() + ": a route waits for frame " + std::to_string(n) + " of " +
                             (mc ? "clip \"" + mc->name() + "\" of " + std::to_string(mc->totalFrames()) + " frames"
                                 : std::string("a missing clip")));
            return next();
        }
        _level->addScript(mc, n, std::move(next));
    });
}

Route& Route::untilEnd(const engine::MovieClipPtr& clip, const std::string& label) {
    std::weak_ptr<engine::MovieClip> weak = clip;
    return push([this, weak, label](Next next) {
        auto mc = weak.lock();
        if (!mc) {
            engine::artFault(_level->levelTag() + ": a route plays \"" + label + "\" of a missing clip");
            return next();
        }
        mc->setLoop(false);
        // Set before playing starts, so the end cannot be missed. When the label cannot be played,
        // next is called directly.
        mc->setOnComplete(next);
        if (!mc->gotoAndPlay(label)) next();
    });
}

Route& Route::step(Step f) { return push(std::move(f)); }

Route& Route::meanwhile(std::function<void(Route&)> build) {
    return push([this, build = std::move(build)](Next next) {
        if (build) build(_level->route());
        next();
    });
}

Route& Route::win(const std::string& caption) {
    return then([this, caption] { _level->gameWin(caption); });
}

Route& Route::lose(const std::string& caption) {
    return then([this, caption] { _level->gameOver(caption); });
}

}  // namespace mipo
