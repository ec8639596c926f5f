/*
 * Gives screens their life cycle on the stage and a set of helpers for timers, tweens, placement
 * and dragging. Arriving on the stage leads to onInit through onStageAdded, and leaving it leads
 * to onRemove, which clears children and listeners. Timers and tweens run on the shared main
 * animator but are bound to this object. _timeout holds the ids of pending calls and _dragEvent
 * the objects with a drag handler.
 */
#include "game/ToolsRef.h"

#include <cmath>

#include "engine/anim/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/utils/GameLoadingEffect.h"
#include "log.h"

namespace mipo {

using engine::EventType::ADDED_TO_STAGE;
using engine::EventType::REMOVED_FROM_STAGE;

ToolsRef::ToolsRef() {
    // Listeners on the object itself die with it; no owner binding needed.
    addEventListener(ADDED_TO_STAGE, [this](engine::Event& e) {
        // The target test keeps an event that concerns another object, such as a child, from
        // running this object's onInit.
        if (e.target() == this) onStageAdded();
    });
    addEventListener(REMOVED_FROM_STAGE, [this](engine::Event& e) {
        if (e.target() != this) return;
        if (_layer) engine::emitEvent("removed " + className());
        onRemove();
    });
}

ToolsRef::~ToolsRef() = default;

void ToolsRef::onStageAdded() {
    // The cloud is closed only for an object placed directly on the root. The separate parent()
    // test stops a null parent from matching a null root.
    if (Game::cloud() && parent() && parent() == Game::root()) Game::cloud()->close();
    onInit();
}

void ToolsRef::onRemove() {
    _dragEvent.clear();
    removeChildren(true);
    removeEventListeners();
}

unsigned ToolsRef::setTimeout(double time, std::function<void()> func) { return setTimeRepeat(time, std::move(func), 1); }

// A call forgets its id once it has run its last time, so a long-lived
// screen does not collect the ids of calls that are done.
unsigned ToolsRef::setTimeRepeat(double time, std::function<void()> func, int loop) {
    // A repeat count of 0 would run for ever; the callers always give one.
    int runs = loop < 1 ? 1 : loop;
    // The id is not known until delayCall returns, so the closure shares this pair of id and runs
    // left. With loop 3 the count goes 2, 1, 0 and the id is forgotten on the third run.
    auto state = std::make_shared<std::pair<unsigned, int>>(0, runs);
    unsigned id = engine::mainAnimator().delayCall(
        [this, state, func = std::move(func)] {
            // The id goes before func runs, because func may drop this object and _timeout with
            // it.
            if (--state->second == 0) std::erase(_timeout, state->first);
            if (func) func();
        },
        time, runs, engine::LifeBinding(this));
    state->first = id;
    _timeout.push_back(id);
    return id;
}

void ToolsRef::removeTimeout(unsigned id) {
    std::erase(_timeout, id);
    engine::mainAnimator().removeCall(id);
}

void ToolsRef::removeAllTimeout() {
    for (unsigned id : _timeout) engine::mainAnimator().removeCall(id);
    _timeout.clear();
}

std::shared_ptr<engine::Tween> ToolsRef::animate(const DisplayObjectPtr& obj, double time, const TweenProps& props,
                                                 const std::string& transition, bool run) {
    if (!obj) return nullptr;
    auto tween = std::make_shared<engine::Tween>(obj, time, engine::transitionByName(transition));
    for (const auto& [name, value] : props) tween->animate(name, value);
    // Ties the tween to this object as well as to the one it moves.
    tween->bindTo(this);
    // With run false the tween is set up but not started, and the caller has to add it to an
    // animator.
    if (run)
        engine::mainAnimator().add(tween);
    else
        log("no run animate");
    return tween;
}

void ToolsRef::animates(const std::vector<DisplayObjectPtr>& objs, double time, const TweenProps& props,
                        const std::string& transition) {
    for (const auto& o : objs) animate(o, time, props, transition);
}

void ToolsRef::removeAnimate(const DisplayObject* obj) { engine::mainAnimator().removeTweens(obj); }

std::shared_ptr<engine::Tween> ToolsRef::setRunAction(const DisplayObjectPtr& obj, double time, int loop) {
    auto t = animate(obj, time, {{"rotation", -0.15}});
    if (t) t->setRepeatCount(loop).setReverse(true);
    return t;
}

// x: left, else stage width − right, else stage centre + centerX, else the
// current x; y likewise. The point is a stage point converted into the
// parent's space, so an unchanged coordinate is read as a stage coordinate.
void ToolsRef::align(DisplayObject* obj, std::optional<double> left, std::optional<double> right,
                     std::optional<double> top, std::optional<double> bottom, std::optional<double> centerX,
                     std::optional<double> centerY) {
    // Without a parent there is no local space to convert the stage point into.
    if (!obj || !obj->parent()) return;
    auto& stage = Game::stage();
    auto trunc = [](double v) { return std::trunc(v); };
    double x = obj->x(), y = obj->y();
    if (left) x = trunc(*left);
    else if (right) x = stage.stageWidth() - trunc(*right);
    else if (centerX) x = stage.stageWidth() / 2 + trunc(*centerX);
    if (top) y = trunc(*top);
    else if (bottom) y = stage.stageHeight() - trunc(*bottom);
    else if (centerY) y = stage.stageHeight() / 2 + trunc(*centerY);
    engine::Point p = obj->parent()->globalToLocal({x, y});
    obj->setPosition(p.x, p.y);
}

void ToolsRef::drop(const DisplayObjectPtr& obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj.get(), true);
}

void ToolsRef::setZIndex(DisplayObject* obj, int i) {
    if (obj && obj->parent()) obj->parent()->setChildIndex(obj, i);
}

int ToolsRef::getZIndex(const DisplayObject* obj) {
    return obj && obj->parent() ? obj->parent()->childIndex(obj) : -1;
}

void ToolsRef::setContainerTouchGroup(engine::Container* spr) {
    if (!spr) return;
    // Goes one level deep: direct children that are containers become touch groups, and their own
    // children are left alone.
    for (const auto& c : spr->children())
        if (auto* comp = dynamic_cast<engine::Container*>(c.get())) comp->setTouchGroup(true);
}

void ToolsRef::setContainerIsNullTouch(engine::Container* spr) {
    if (!spr) return;
    for (const auto& c : spr->children())
        if (c->name().empty()) c->setTouchable(false);
}

void ToolsRef::setDragEvent(const DisplayObjectPtr& obj, std::function<void(DisplayObject*)> onDragBack,
                            std::function<void()> onBeginBack, std::function<void()> onMoveBack) {
    if (!obj) return;
    DisplayObject* raw = obj.get();
    _dragEvent[raw] = onDragBack;
    // The listener is stored on obj, so it holds obj weakly; a strong pointer would keep the
    // object alive through its own listener.
    std::weak_ptr<DisplayObject> weak = obj;
    obj->addEventListener(
        engine::EventType::TOUCH,
        [this, weak, onDragBack, onBeginBack, onMoveBack](engine::Event& e) {
            auto o = weak.lock();
            if (!o) return;
            const auto* t = static_cast<engine::TouchEvent&>(e).getTouch(o.get());
            if (!t) return;
            switch (t->phase) {
            case engine::TouchPhase::Began:
                if (onBeginBack) onBeginBack();
                break;
            case engine::TouchPhase::Moved:
                // The object moves first, so onMoveBack already sees the new position.
                followTouch(*o, *t);
                if (onMoveBack) onMoveBack();
                break;
            case engine::TouchPhase::Ended:
                if (onDragBack) onDragBack(o.get());
                break;
            default:
                break;
            }
        },
        weak_from_this());
}

void ToolsRef::followTouch(DisplayObject& obj, const engine::Touch& t) {
    // Adds the finger's movement since the last event: x 100 with the touch going from 240 to 250
    // gives 110. The step is in stage units, so it matches the finger where the parent is neither
    // scaled nor rotated.
    obj.setX(obj.x() + t.globalX - t.previousGlobalX);
    obj.setY(obj.y() + t.globalY - t.previousGlobalY);
}

void ToolsRef::removeDragEvent(DisplayObject* obj) {
    if (!obj) return;
    // Takes off the object's touch listeners by type, including ones that setDragEvent did not
    // add.
    obj->removeEventListeners(engine::EventType::TOUCH);
    _dragEvent.erase(obj);
}

bool ToolsRef::hitObjects(DisplayObject* a, DisplayObject* b) {
    if (!a || !b) return false;
    // Each rectangle is measured in its own object's parent, so the result has meaning when both
    // parents share the same coordinates.
    engine::Rect ra = a->boundsIn(a->parent()), rb = b->boundsIn(b->parent());
    return ra.intersects(rb);
}

std::string ToolsRef::readTClassName(const std::string& str) {
    auto open = str.find('[');
    if (open == std::string::npos) return str;
    auto blank = str.find(' ', open);
    if (blank == std::string::npos) return str;
    auto close = str.find(']', blank + 1);
    // "[object GameStart]" has its blank at 7 and its bracket at 17, so 9 characters from 8 give
    // "GameStart". Without a closing bracket the rest of the text is taken.
    return str.substr(blank + 1, close == std::string::npos ? std::string::npos : close - blank - 1);
}

std::filesystem::path ToolsRef::getLevelDir(const std::string& levelTag) { return Game::privateDir() / levelTag; }

bool ToolsRef::eixtImage(const std::string& tag, const std::string& base64ID) {
    std::error_code ec;
    // The error_code form reports a file system error as false instead of throwing.
    return std::filesystem::exists(getLevelDir(tag) / (base64ID + ".png"), ec);
}

}  // namespace mipo
