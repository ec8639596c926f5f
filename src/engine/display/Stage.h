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

    // Sends FRAME_TICK to every object on the stage that listens for it.
    void broadcastFrameTick(double passedSeconds);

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

struct FrameTickEvent : Event {
    explicit FrameTickEvent(double s) : Event(EventType::FRAME_TICK), passedTime(s) {}
    double passedTime;
};

}  // namespace engine
