/*
 * Compares the fingers an event reports with the tracked list and announces lifts before arrivals,
 * so a finger replaced within one event does not raise the count in between.
 */
#include "game/level/kit/FingerTracker.h"

#include <algorithm>

namespace mipo {

void FingerTracker::update(const engine::TouchEvent& e, const engine::DisplayObject* owner) {
    std::vector<engine::Touch> down;
    for (const auto& t : e.getTouches(owner))
        if (t.phase != engine::TouchPhase::Ended) down.push_back(t);
    auto isDown = [&](int id) {
        return std::any_of(down.begin(), down.end(), [id](const engine::Touch& t) { return t.id == id; });
    };
    // The callbacks may look at the tracker: each change is made before its call.
    for (std::size_t i = 0; i < _fingers.size();) {
        if (isDown(_fingers[i].id)) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the element that onUp still needs. The index stays, as
        // the next finger slides into this slot.
        Finger gone = _fingers[i];
        _fingers.erase(_fingers.begin() + static_cast<std::ptrdiff_t>(i));
        if (onUp) onUp(gone);
    }
    for (const auto& t : down) {
        bool known = std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == t.id; });
        if (known) continue;
        Finger taken{t.id, t.target, {t.globalX, t.globalY}};
        _fingers.push_back(taken);
        if (onDown) onDown(taken);
    }
}

}  // namespace mipo
