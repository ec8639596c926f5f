#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace mipo {

// Follows the fingers held down on one object, in the order they went down.
// Each touch event on the object brings the tracked set up to date with the
// fingers the event reports there: a finger that lifted (or is no longer
// reported) is let go, then every finger not yet tracked is taken in. So the
// count is right after every finger that goes down or lifts, wherever the
// others are and whether or not they move; fingers that were already down
// when tracking began are taken in at the first event after it.
class FingerTracker {
public:
    struct Finger {
        int id = 0;
        std::weak_ptr<engine::DisplayObject> target;  // what the finger went down on
        engine::Point at;                             // stage point where it was taken in
    };
    // Called for each finger taken in, and for each finger let go.
    std::function<void(const Finger&)> onDown, onUp;

    void update(const engine::TouchEvent& e, const engine::DisplayObject* owner);
    std::size_t count() const { return _fingers.size(); }
    const std::vector<Finger>& fingers() const { return _fingers; }
    // Forgets every finger without calling onUp.
    void clear() { _fingers.clear(); }

private:
    std::vector<Finger> _fingers;
};

}  // namespace mipo
