#pragma once
#include "engine/display/Container.h"

namespace engine {

// The root of the display list, sized in design units.
class Stage : public Container {
public:
    Stage(double w, double h) : _w(w), _h(h) {}
    double stageWidth() const { return _w; }
    double stageHeight() const { return _h; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t c) { _color = c; changed(); }

    // Sends ENTER_FRAME to every object on the stage that listens for it.
    void broadcastEnterFrame(double passedSeconds);

    DisplayObject* hitTest(Point p) override {
        DisplayObject* hit = Container::hitTest(p);
        return hit ? hit : this;
    }

protected:
    Rect localBounds() override { return {0, 0, _w, _h}; }

private:
    double _w, _h;
    std::uint32_t _color = 0xffffff;
};

struct EnterFrameEvent : Event {
    explicit EnterFrameEvent(double s) : Event(EventType::ENTER_FRAME), passedTime(s) {}
    double passedTime;
};

}  // namespace engine
