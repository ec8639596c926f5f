#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "game/ToolsRef.h"

namespace mipo {

class LevelRef;

// A level's route as a flat sequence of steps that reads top to bottom:
//
//     beginRoute()
//         .tween(man, 1.2, {{"x", 359}, {"y", 587}})
//         .wait(0.5)
//         .then([this] { kid->setVisible(true); })
//         .untilEnd(kid, "speedUp")
//         .lose("…");
//
// Steps run as soon as the previous one has finished; appending to an idle
// route runs the new step at once. The level owns its routes: removing or
// restarting it drops every pending step, so no later step of a route ever
// acts on a removed level.
class Route : public std::enable_shared_from_this<Route> {
public:
    using Next = std::function<void()>;
    using Step = std::function<void(Next)>;

    // An inert route ignores every step (a route asked for after another began).
    Route(LevelRef* level, bool inert);

    // Runs f, then goes on.
    Route& then(std::function<void()> f);
    // Goes on after s seconds of game time.
    Route& wait(double s);
    // Tweens obj to props over s seconds, going on when it arrives.
    Route& tween(const DisplayObjectPtr& obj, double s, const TweenProps& props,
                 const std::string& transition = "linear");
    // Goes on when clip next arrives at frame n (counted from 1, as frame scripts are).
    Route& atFrame(const engine::MovieClipPtr& clip, int n);
    // Plays clip's label once and goes on when it has played to its end.
    Route& untilEnd(const engine::MovieClipPtr& clip, const std::string& label);
    // A step that calls back: f receives the continuation (for widgets with a
    // completion callback: the flying hero, dialog boxes).
    Route& step(Step f);
    // Starts a side route built by `build` and goes on at once.
    Route& meanwhile(std::function<void(Route&)> build);
    Route& win(const std::string& caption);
    Route& lose(const std::string& caption);

    bool inert() const { return _inert; }
    bool finished() const { return !_busy && _next >= _steps.size(); }
    // Drops every pending step; nothing of this route runs again.
    void cancel();

private:
    Route& push(Step s);
    void pump();

    LevelRef* _level;
    bool _inert;
    bool _cancelled = false;
    bool _busy = false;     // a step has started and not yet called back
    bool _pumping = false;  // guards re-entry when a step calls back at once
    std::size_t _next = 0;
    unsigned _stepSerial = 0;
    std::vector<Step> _steps;
};

using RoutePtr = std::shared_ptr<Route>;

}  // namespace mipo
