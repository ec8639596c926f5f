#pragma once
#include <functional>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Stage;

// Turns finger samples into touch events on the display list.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage* stage) : _stage(stage) {}

    // Queued; delivered by advance() at the start of the next frame.
    void enqueue(int id, TouchPhase phase, double stageX, double stageY);
    void advance();
    // Lifts every finger (used when the application loses focus).
    void cancelAll();

    const std::vector<Touch>& current() const { return _touches; }
    void setTraceListener(std::function<void(const Touch&, DisplayObject* target)> f) { _trace = std::move(f); }

private:
    struct Sample {
        int id;
        TouchPhase phase;
        double x, y;
    };
    void process(const Sample& s);
    Stage* _stage;
    std::vector<Sample> _queue;
    std::vector<Touch> _touches;
    std::function<void(const Touch&, DisplayObject*)> _trace;
};

}  // namespace engine
