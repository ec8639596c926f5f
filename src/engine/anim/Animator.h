#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// Anything the clock advances each frame (movie clips).
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advance(double seconds) = 0;
};

// Binds a callback to an object's lifetime: once the object is gone or
// disposed, the callback never runs.
class LifeBinding {
public:
    LifeBinding() = default;
    explicit LifeBinding(const DisplayObject* o);
    bool alive() const;

private:
    std::weak_ptr<DisplayObject> _owner;
    bool _bound = false;
};

// Moves named properties of one display object over time.
class Tween {
public:
    Tween(std::shared_ptr<DisplayObject> target, double seconds, Transition t = {});

    Tween& animate(const std::string& property, double endValue);
    Tween& setDelay(double s) { _delay = s; return *this; }
    // Number of runs in all; 0 repeats for ever.
    Tween& setRepeatCount(int n) { _repeatCount = n; return *this; }
    // Alternates the direction on every repeat.
    Tween& setReverse(bool r) { _reverse = r; return *this; }
    Tween& setOnComplete(std::function<void()> f) { _onComplete = std::move(f); return *this; }
    Tween& setOnUpdate(std::function<void()> f) { _onUpdate = std::move(f); return *this; }
    // The completion also requires this object to be alive.
    Tween& bindTo(const DisplayObject* owner) { _owner = LifeBinding(owner); return *this; }

    std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
    bool isComplete() const { return _complete; }
    double totalTime() const { return _time; }
    double currentTime() const { return _current; }

    // Answers false once the tween is finished or its target is gone.
    bool advance(double seconds);

private:
    struct Prop {
        std::string name;
        double start = 0, end = 0;
        bool started = false;
    };
    void apply(double ratio);

    std::weak_ptr<DisplayObject> _target;
    double _time, _current = 0, _delay = 0;
    Transition _transition;
    std::vector<Prop> _props;
    int _repeatCount = 1;
    bool _reverse = false, _backwards = false, _complete = false, _started = false, _delayApplied = false;
    std::function<void()> _onComplete, _onUpdate;
    LifeBinding _owner;
};

using TweenPtr = std::shared_ptr<Tween>;

// The animation clock: tweens, delayed and repeated calls, animatables, and
// one global time scale (0 freezes everything).
class Animator {
public:
    using CallId = std::uint32_t;

    void add(TweenPtr tween);
    void removeTween(const TweenPtr& tween);
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;

    // Calls fn after `seconds`, `repeat` times in all (0: for ever). Answers an id > 0.
    CallId delayCall(std::function<void()> fn, double seconds, int repeat = 1, LifeBinding owner = {});
    void removeCall(CallId id);
    bool hasCall(CallId id) const;

    void addAnimatable(std::weak_ptr<Animatable> a);

    double timeScale() const { return _timeScale; }
    void setTimeScale(double s) { _timeScale = s < 0 ? 0 : s; }

    // Advances by seconds × time scale.
    void advance(double seconds);
    void clear();
    std::size_t tweenCount() const { return _tweens.size(); }
    std::size_t callCount() const { return _calls.size(); }

private:
    struct Call {
        CallId id;
        std::function<void()> fn;
        double interval, elapsed;
        int remaining;  // 0: for ever
        LifeBinding owner;
    };
    std::vector<TweenPtr> _tweens;
    std::vector<Call> _calls;
    std::vector<std::weak_ptr<Animatable>> _animatables;
    CallId _nextId = 1;
    double _timeScale = 1;
};

}  // namespace engine
