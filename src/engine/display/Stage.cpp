/*
 * Sends the frame event in two passes: a depth-first walk gathers weak references to the listening
 * descendants, then each target is called directly.
 */
#include "engine/display/Stage.h"

namespace engine {

namespace {
void collect(const DisplayObjectPtr& o, std::vector<std::weak_ptr<DisplayObject>>& out) {
    if (o->hasEventListener(EventType::FRAME_TICK)) out.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get()))
        for (auto& k : c->children()) collect(k, out);
}
}  // namespace

void Stage::broadcastFrameTick(double passedSeconds) {
    // Collected first: listeners may change the display list.
    std::vector<std::weak_ptr<DisplayObject>> targets;
    for (auto& k : children()) collect(k, targets);
    FrameTickEvent e(passedSeconds);
    for (auto& w : targets) {
        auto o = w.lock();
        // An earlier listener may have destroyed, disposed or moved this object, so it is checked
        // again just before its own call.
        if (!o || o->disposed() || o->stage() != this) continue;
        e.setTarget(o.get());
        e.setCurrentTarget(o.get());
        o->invokeListeners(e);
    }
}

}  // namespace engine
