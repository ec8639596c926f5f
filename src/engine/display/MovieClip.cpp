/*
 * Plays a timeline by turning elapsed time into frame steps and matching the child list to the
 * placements of the current frame. The clock calls advance, which moves _frame within the current
 * segment, while the goto methods jump through setFrame, which also picks the segment anew. Both
 * end in showFrame when the frame changes. Elements stay owned by the clip while off the display,
 * so they can return on a later frame.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>

#include "engine/anim/Clock.h"
#include "engine/core/Log.h"

namespace engine {

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline, std::vector<DisplayObjectPtr> elements, double fps)
    : _timeline(std::move(timeline)), _elements(std::move(elements)), _fps(fps > 0 ? fps : 60) {
    segmentOf(0, _segStart, _segEnd);
}

std::shared_ptr<MovieClip> MovieClip::create(std::shared_ptr<const Timeline> timeline,
                                             std::vector<DisplayObjectPtr> elements, double fps) {
    auto mc = std::make_shared<MovieClip>(std::move(timeline), std::move(elements), fps);
    // Adding children dispatches events, which needs the clip owned already.
    mc->showFrame();
    mainAnimator().addAnimatable(mc);
    return mc;
}

// Relies on labels being sorted by frame. With labels at 0, 10 and 20 in 30 frames, frame 12 gives
// 10..19 and frame 25 gives 20..29; frames before the first label form a segment from 0.
void MovieClip::segmentOf(int frame, int& start, int& end) const {
    start = 0;
    end = _timeline->frameCount - 1;
    for (auto& l : _timeline->labels) {
        if (l.frame <= frame) start = l.frame;
        else {
            end = l.frame - 1;
            break;
        }
    }
}

int MovieClip::labelFrame(const std::string& label) const {
    for (auto& l : _timeline->labels)
        if (l.name == label) return l.frame;
    return -1;
}

// Empty before the first label; if several labels share a frame, the last one wins.
std::string MovieClip::currentLabel() const {
    std::string cur;
    for (auto& l : _timeline->labels)
        if (l.frame <= _frame) cur = l.name;
    return cur;
}

DisplayObjectPtr MovieClip::elementByName(const std::string& n) const {
    if (auto c = childByName(n)) return c;
    for (auto& e : _elements)
        if (e->name() == n) return e;
    return nullptr;
}

void MovieClip::play() { _playing = true; }
void MovieClip::stop() { _playing = false; }

std::string MovieClip::describe() const {
    std::string d = "clip \"" + (name().empty() ? std::string("(unnamed)") : name()) + "\"";
    if (!_timeline->symbol.empty()) d += " (" + _timeline->symbol + ")";
    return d;
}

int MovieClip::requireLabel(const std::string& label, const char* op) const {
    int f = labelFrame(label);
    if (f < 0) artFault(std::string(op) + ": " + describe() + " has no label \"" + label + "\"");
    return f;
}

bool MovieClip::requireFrame(int frame, const char* op) const {
    if (frame >= 0 && frame < _timeline->frameCount) return true;
    artFault(std::string(op) + ": " + describe() + " has no frame index " + std::to_string(frame) + " (" +
             std::to_string(_timeline->frameCount) + " frames)");
    return false;
}

// An unknown label is reported and leaves the frame and the playing state untouched.
bool MovieClip::gotoAndPlay(const std::string& label) {
    int f = requireLabel(label, "gotoAndPlay");
    if (f < 0) return false;
    gotoAndPlay(f);
    return true;
}

// A bad index is reported but still acted on, because setFrame clamps it: 40 in a 30-frame clip
// plays from 29.
void MovieClip::gotoAndPlay(int frame) {
    requireFrame(frame, "gotoAndPlay");
    setFrame(frame);
    _playing = true;
}

bool MovieClip::gotoAndStop(const std::string& label) {
    int f = requireLabel(label, "gotoAndStop");
    if (f < 0) return false;
    gotoAndStop(f);
    return true;
}

void MovieClip::gotoAndStop(int frame) {
    requireFrame(frame, "gotoAndStop");
    setFrame(frame);
    _playing = false;
}

void MovieClip::setFrame(int f) {
    f = std::clamp(f, 0, _timeline->frameCount - 1);
    // Done even when the frame stays the same, since playback may have been in progress; the
    // partial frame time is dropped as well.
    segmentOf(f, _segStart, _segEnd);
    _accum = 0;
    if (f != _frame) {
        _frame = f;
        showFrame();
    }
}


void MovieClip::showFrame() {
    _applied.resize(_elements.size());
    // A frame without placement data leaves the children as they are.
    if (_frame < 0 || _frame >= static_cast<int>(_timeline->frames.size())) return;
    const auto& placements = _timeline->frames[static_cast<size_t>(_frame)];
    std::vector<bool> shown(_elements.size(), false);
    int index = 0;
    for (auto& p : placements) {
        if (p.element < 0 || p.element >= static_cast<int>(_elements.size())) continue;
        auto& e = _elements[static_cast<size_t>(p.element)];
        // An element placed twice on one frame keeps its first placement.
        if (shown[static_cast<size_t>(p.element)]) continue;
        shown[static_cast<size_t>(p.element)] = true;
        // As on a timeline, a property that stays where the last frame put it
        // keeps what code did to it; only a change of the property moves it.
        auto& last = _applied[static_cast<size_t>(p.element)];
        bool entering = e->parent() != this;
        // An element coming back onto the display takes every property again, which discards what
        // code did to it earlier.
        bool all = entering || !last;
        if (all || p.x != last->x) e->setX(p.x);
        if (all || p.y != last->y) e->setY(p.y);
        if (all || p.scaleX != last->scaleX) e->setScaleX(p.scaleX);
        if (all || p.scaleY != last->scaleY) e->setScaleY(p.scaleY);
        if (all || p.rotation != last->rotation) e->setRotation(p.rotation);
        if (all || p.alpha != last->alpha) e->setAlpha(p.alpha);
        // Records the timeline's value, not the object's. If alpha is 1 on two successive frames
        // and code sets 0.5 between them, 0.5 stays; a following frame with 0.8 overrides it.
        last = p;
        if (entering) addChildAt(e, index);
        else if (childIndex(e.get()) != index) setChildIndex(e.get(), index);
        ++index;
    }
    // Only the clip's own elements are taken off, without disposal; children that other code added
    // remain.
    for (size_t i = 0; i < _elements.size(); ++i)
        if (!shown[i] && _elements[i]->parent() == this) removeChild(_elements[i].get());
}

void MovieClip::advance(double seconds) {
    // Time spent stopped or off the stage is not accumulated, so the clip does not jump ahead
    // afterwards.
    if (!_playing || disposed() || !isOnStage()) return;
    _accum += seconds * _fps;
    // Listeners run below may drop the last outside reference to the clip.
    auto keep = shared_from_this();
    // _accum counts frames, so 0.05 s at 60 fps is three steps. The tolerance keeps rounding from
    // delaying a step, and _playing is tested again because a listener may stop the clip.
    while (_accum >= 1 - 1e-9 && _playing) {
        _accum -= 1;
        if (_frame < _segEnd) {
            ++_frame;
            showFrame();
        } else if (_loop) {
            // A one-frame segment has nothing to redraw when it loops.
            if (_frame != _segStart) {
                _frame = _segStart;
                showFrame();
            }
        } else {
            // Reached one step after the last frame was shown, so that frame gets its full time.
            // The state is settled before the callback, which may therefore start another segment.
            _playing = false;
            _accum = 0;
            if (_onComplete) {
                // Copied so that the callback can replace or clear _onComplete while it runs.
                auto fn = _onComplete;
                fn();
            }
            dispatchEventWith(EventType::COMPLETE);
        }
    }
}

void MovieClip::dispose() {
    // Covers elements that the current frame does not show and that are therefore not among the
    // children.
    for (auto& e : _elements) e->dispose();
    _playing = false;
    _onComplete = nullptr;
    Container::dispose();
}

}  // namespace engine
