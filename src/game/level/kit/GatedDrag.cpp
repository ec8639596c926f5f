/*
 * Lets an object be dragged when canGrab agrees at the start of the touch, and sends it home
 * unless onDrop accepts the release. The state of the drag is shared with the listener, so it
 * outlives attach.
 */
#include "game/level/kit/GatedDrag.h"

#include <memory>

namespace mipo {

void GatedDrag::attach(ToolsRef& owner, const DisplayObjectPtr& obj, std::function<bool()> canGrab,
                       std::function<bool()> onDrop) {
    if (!obj) return;
    struct Hold {
        bool held = false;
        int depth = 0;
    };
    auto hold = std::make_shared<Hold>();
    // Home is where the object stands now, so it must be placed before attach is called.
    engine::Point home{obj->x(), obj->y()};
    // A weak pointer, since the object holds this listener and a strong one would keep the object
    // alive through itself.
    std::weak_ptr<DisplayObject> weak = obj;
    obj->addEventListener(
        engine::EventType::TOUCH,
        [weak, hold, home, canGrab = std::move(canGrab), onDrop = std::move(onDrop)](engine::Event& e) {
            auto o = weak.lock();
            if (!o) return;
            const auto* t = static_cast<engine::TouchEvent&>(e).getTouch(o.get());
            if (!t) return;
            switch (t->phase) {
            case engine::TouchPhase::Began:
                hold->held = canGrab && canGrab();
                if (hold->held && o->parent()) {
                    hold->depth = ToolsRef::getZIndex(o.get());
                    ToolsRef::setZIndex(o.get(), o->parent()->numChildren() - 1);
                }
                break;
            case engine::TouchPhase::Moved:
                if (!hold->held) break;
                // Moving by the finger's change keeps the grip point: from 100 to 108 adds 8 to x.
                o->setX(o->x() + t->globalX - t->previousGlobalX);
                o->setY(o->y() + t->globalY - t->previousGlobalY);
                break;
            case engine::TouchPhase::Ended: {
                bool held = hold->held;
                hold->held = false;
                // An accepted drop keeps its position and its raised depth.
                if (held && onDrop && onDrop()) break;
                o->setPosition(home.x, home.y);
                if (held && o->parent()) ToolsRef::setZIndex(o.get(), hold->depth);
                break;
            }
            default:
                break;
            }
        },
        owner.weak_from_this());
}

}  // namespace mipo
