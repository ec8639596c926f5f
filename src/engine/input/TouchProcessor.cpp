/*
 * Turns queued finger samples into TouchEvents and answers which touches of an event belong to an
 * object. advance() passes samples one by one to process(), which updates the list of current
 * touches and dispatches an event to the touched object. An event carries a copy of the list, so
 * later changes to the processor do not alter it.
 */
#include "engine/input/TouchProcessor.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace engine {

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* obj, const TouchPhase* phase) const {
    std::vector<Touch> out;
    for (auto& t : _touches) {
        auto target = t.target.lock();
        if (!target) continue;
        bool inside = false;
        // Walks up the parents, so a touch on a child also counts for each container around it.
        for (const DisplayObject* o = target.get(); o; o = o->parent())
            if (o == obj) {
                inside = true;
                break;
            }
        if (inside && (!phase || t.phase == *phase)) out.push_back(t);
    }
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* obj) const {
    for (auto& t : _touches) {
        auto target = t.target.lock();
        for (const DisplayObject* o = target.get(); o; o = o->parent())
            if (o == obj) return &t;
    }
    return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* obj, TouchPhase phase) const {
    for (auto& t : _touches) {
        if (t.phase != phase) continue;
        auto target = t.target.lock();
        for (const DisplayObject* o = target.get(); o; o = o->parent())
            if (o == obj) return &t;
    }
    return nullptr;
}

void TouchProcessor::enqueue(int id, TouchPhase phase, double x, double y) { _queue.push_back({id, phase, x, y}); }

void TouchProcessor::advance() {
    // The queue is moved out first: a sample enqueued by a listener waits for the next advance()
    // and cannot disturb this loop.
    auto q = std::move(_queue);
    _queue.clear();
    for (auto& s : q) process(s);
}

void TouchProcessor::cancelAll() {
    // Iterates over a copy, because process() erases each ended touch from the real list.
    for (auto& t : std::vector<Touch>(_touches)) process({t.id, TouchPhase::Ended, t.globalX, t.globalY});
}

void TouchProcessor::process(const Sample& s) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.id == s.id; });
    if (s.phase == TouchPhase::Began) {
        if (it != _touches.end()) return;  // already down
        Touch t;
        t.id = s.id;
        t.phase = TouchPhase::Began;
        t.globalX = t.previousGlobalX = s.x;
        t.globalY = t.previousGlobalY = s.y;
        DisplayObject* hit = _stage->hitTest({s.x, s.y});
        if (hit) t.target = hit->weak_from_this();
        _touches.push_back(t);
        it = _touches.end() - 1;
    } else {
        if (it == _touches.end()) return;  // never began
        // A move to the same place sends nothing, but an end at the same place still goes through.
        if (s.phase == TouchPhase::Moved && it->globalX == s.x && it->globalY == s.y) return;
        // From (10, 10) to (15, 10) the previous x becomes 10, so movement() gives 5 in stage
        // units.
        it->previousGlobalX = it->globalX;
        it->previousGlobalY = it->globalY;
        it->globalX = s.x;
        it->globalY = s.y;
        it->phase = s.phase;
    }
    // The other touches are reported as they stand, without a new phase.
    Touch changedTouch = *it;
    auto target = changedTouch.target.lock();
    if (_trace) _trace(changedTouch, target.get());
    // The snapshot is taken before the next lines change the list, so listeners still see the
    // Ended touch and its phase.
    std::vector<Touch> all = _touches;
    if (s.phase == TouchPhase::Ended) _touches.erase(it);
    else it->phase = TouchPhase::Stationary;
    // The list is already up to date here, and the iterator is not used again, so a listener may
    // call back into the processor.
    if (target && !target->disposed() && target->stage() == _stage) {
        TouchEvent e(std::move(all));
        target->dispatchEvent(e);
    }
}

}  // namespace engine
