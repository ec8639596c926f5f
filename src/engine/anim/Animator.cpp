/*
 * Moves object properties over time and runs delayed calls, both driven by Animator::advance().
 * Each step scales the time, then advances tweens, delayed calls and other animatables in that
 * order. Targets and animatables are held weakly, so the animator does not keep them alive.
 * Callbacks may add or remove entries during a step, which is why the loops work on copies.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

// A null object gives an unbound life, which alive() reports as true for good.
LifeBinding::LifeBinding(const DisplayObject* o) : _bound(o != nullptr) {
    if (!o) return;
    _owner = const_cast<DisplayObject*>(o)->weak_from_this();
    if (_owner.expired()) {
        // No shared_ptr owns the object yet (a call made from its constructor):
        // the callback could never run. Say so instead of dropping it silently.
        logLine("error: a delayed call or tween is bound to an object that nothing owns yet (\"" + o->name() +
                "\", bound from its constructor?); it will never run");
        assert(!"callback bound to an object that nothing owns yet");
    }
}

bool LifeBinding::alive() const {
    if (!_bound) return true;
    auto o = _owner.lock();
    return o && !o->disposed();
}

// A negative duration becomes 0, and an empty transition becomes linear.
Tween::Tween(std::shared_ptr<DisplayObject> target, double seconds, Transition t)
    : _target(target), _time(std::max(0.0, seconds)), _transition(t ? std::move(t) : transitionByName("linear")) {}

Tween& Tween::animate(const std::string& property, double endValue) {
    // Animating a property again replaces its end value, so two entries never compete for it.
    for (auto& p : _props)
        if (p.name == property) {
            p.end = endValue;
            return *this;
        }
    _props.push_back({property, 0, endValue, false});
    return *this;
}

void Tween::apply(double ratio) {
    auto t = _target.lock();
    if (!t) return;
    double k = _backwards ? _transition(1.0 - ratio) : _transition(ratio);
    for (auto& p : _props) t->setProperty(p.name, p.start + (p.end - p.start) * k);
}

bool Tween::advance(double seconds) {
    if (_complete) return false;
    auto t = _target.lock();
    if (!t || t->disposed()) {
        _complete = true;
        return false;
    }
    // The delay is spent once, as negative time. With delay 1, duration 2 and steps of 0.5, the
    // third step reaches 0.5 and applies ratio 0.25.
    if (!_delayApplied) {
        _delayApplied = true;
        _current = -_delay;
    }
    _current += seconds;
    if (_current <= 0 && _time > 0) return true;
    // Start values are read after the delay, so changes made during it count. An unknown property
    // starts at its end value.
    if (!_started) {
        _started = true;
        for (auto& p : _props) {
            auto v = t->property(p.name);
            if (!v) logLine("Tween: unknown property " + p.name);
            p.start = v.value_or(p.end);
            p.started = true;
        }
    }
    double ratio = _time > 0 ? std::min(1.0, _current / _time) : 1.0;
    apply(ratio);
    if (_onUpdate) _onUpdate();
    if (_current < _time) return true;

    // A count of 0 repeats without end; 3 plays three times. Time past the end carries over: 1.3
    // into a duration of 1 puts the next round at 0.3.
    if (_repeatCount == 0 || _repeatCount > 1) {
        if (_repeatCount > 1) --_repeatCount;
        double carry = _time > 0 ? _current - _time : 0;
        _current = 0;
        if (_reverse) _backwards = !_backwards;
        if (carry > 0) return advance(carry);
        return true;
    }
    _complete = true;
    // The target may have been disposed by the last update.
    if (_onComplete && _owner.alive() && !t->disposed()) {
        // Moved to a local first, so the function stays alive even if it changes this tween.
        auto fn = std::move(_onComplete);
        fn();
    }
    return false;
}

void Animator::add(TweenPtr tween) {
    if (tween && std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) _tweens.push_back(std::move(tween));
}

void Animator::removeTween(const TweenPtr& tween) { std::erase(_tweens, tween); }

void Animator::removeTweens(const DisplayObject* target) {
    // Tweens whose target no longer exists are swept out as well.
    std::erase_if(_tweens, [&](const TweenPtr& t) {
        auto o = t->target();
        return !o || o.get() == target;
    });
}

bool Animator::containsTweens(const DisplayObject* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& t) { return t->target().get() == target; });
}

Animator::CallId Animator::delayCall(std::function<void()> fn, double seconds, int repeat, LifeBinding owner) {
    CallId id = _nextId++;
    // Skips 0 when the counter wraps, so 0 is not handed out after that.
    if (_nextId == 0) _nextId = 1;
    _calls.push_back({id, std::move(fn), std::max(0.0, seconds), 0, std::max(0, repeat), owner});
    return id;
}

void Animator::removeCall(CallId id) {
    std::erase_if(_calls, [id](const Call& c) { return c.id == id; });
}

bool Animator::hasCall(CallId id) const {
    return std::any_of(_calls.begin(), _calls.end(), [id](const Call& c) { return c.id == id; });
}

void Animator::addAnimatable(std::weak_ptr<Animatable> a) { _animatables.push_back(std::move(a)); }

void Animator::advance(double seconds) {
    double dt = seconds * _timeScale;
    if (dt <= 0) return;

    // Tweens added while advancing start on the next frame.
    auto tweens = _tweens;
    // The copy also keeps a tween alive while its own callback removes it.
    for (auto& t : tweens) {
        if (std::find(_tweens.begin(), _tweens.end(), t) == _tweens.end()) continue;  // removed meanwhile
        if (!t->advance(dt)) removeTween(t);
    }

    // Delayed calls: collect the due ones first, in order of their ids.
    std::vector<CallId> ids;
    ids.reserve(_calls.size());
    for (auto& c : _calls) ids.push_back(c.id);
    // Looked up afresh by id, since an earlier callback may have erased or moved entries; calls
    // added during this pass wait for the next one.
    for (CallId id : ids) {
        auto it = std::find_if(_calls.begin(), _calls.end(), [id](const Call& c) { return c.id == id; });
        if (it == _calls.end()) continue;
        if (!it->owner.alive()) {
            _calls.erase(it);
            continue;
        }
        it->elapsed += dt;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1 but
        // still meet an interval of 1.
        if (it->elapsed + 1e-9 < it->interval) continue;
        // The surplus is kept, so 1.25 against an interval of 1 leaves 0.25. A call fires at most
        // once per step, however long the step.
        it->elapsed -= it->interval;
        std::function<void()> fn = it->fn;
        // remaining 1 marks the last run, while 0 is neither lowered nor erased and so repeats
        // without end.
        bool last = it->remaining == 1;
        if (it->remaining > 1) --it->remaining;
        if (last) _calls.erase(it);
        else if (it->interval <= 0) it->elapsed = 0;
        // Runs last, on a copy, because the function may change _calls and leave the iterator
        // invalid.
        fn();
    }

    auto anims = _animatables;
    for (auto& w : anims)
        if (auto a = w.lock()) a->advance(dt);
    std::erase_if(_animatables, [](const std::weak_ptr<Animatable>& w) { return w.expired(); });
}

void Animator::clear() {
    _tweens.clear();
    _calls.clear();
    _animatables.clear();
}

}  // namespace engine
