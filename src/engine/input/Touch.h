#pragma once
#include <memory>
#include <vector>

#include "engine/display/Event.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// Stationary: a finger that is down but did not change in this event.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    std::weak_ptr<DisplayObject> target;  // fixed when the touch began

    Point location(const DisplayObject* space) const { return space->globalToLocal({globalX, globalY}); }
    Point previousLocation(const DisplayObject* space) const {
        return space->globalToLocal({previousGlobalX, previousGlobalY});
    }
    // Movement since the previous event, in the space's units.
    Point movement(const DisplayObject* space) const {
        Point a = location(space), b = previousLocation(space);
        return {a.x - b.x, a.y - b.y};
    }
};

// Carries every current touch; getTouch/getTouches pick those of one object.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(EventType::TOUCH, true), _touches(std::move(touches)) {}
    const std::vector<Touch>& touches() const { return _touches; }
    // Touches whose target is obj or lies inside it; phase filter optional.
    std::vector<Touch> getTouches(const DisplayObject* obj, const TouchPhase* phase = nullptr) const;
    const Touch* getTouch(const DisplayObject* obj) const;
    const Touch* getTouch(const DisplayObject* obj, TouchPhase phase) const;

private:
    std::vector<Touch> _touches;
};

}  // namespace engine
