/*
 * Implements the transforms, sizing, named properties and event routing that display objects
 * share. Setters that alter the picture write only on a real difference and then raise one
 * process-wide redraw flag. Sizes, bounds and point conversions rest on transformationTo, which
 * chains local matrices up through the parents. Dispatch climbs the same parent links and runs
 * listeners object by object, so an object must already be held by a shared_ptr when it
 * dispatches.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {
bool gRenderDirty = true;
}

bool DisplayObject::renderDirty() { return gRenderDirty; }
void DisplayObject::setRenderDirty(bool v) { gRenderDirty = v; }
void DisplayObject::changed() { gRenderDirty = true; }

namespace {
// Follows construction and destruction, so a disposed object still counts while something holds
// it.
long long liveObjects = 0;
}

DisplayObject::DisplayObject() { ++liveObjects; }
DisplayObject::~DisplayObject() { --liveObjects; }
long long DisplayObject::liveCount() { return liveObjects; }

void DisplayObject::setRotation(double v) {
    // Keep the angle in -pi..pi, as the display framework reports it; a
    // non-finite angle is refused (it would poison every transform below).
    constexpr double PI = std::numbers::pi;
    if (!std::isfinite(v)) return;
    if (v > PI || v < -PI) {
        // remainder yields -pi..pi, so 3*pi/2 becomes -pi/2; a result of -pi is turned into pi.
        v = std::remainder(v, 2 * PI);
        if (v <= -PI) v += 2 * PI;
    }
    if (v != _rotation) {
        _rotation = v;
        // Cached because transformationMatrix reads both on every call; they must change together
        // with _rotation.
        _cos = std::cos(v);
        _sin = std::sin(v);
        changed();
    }
}

void DisplayObject::setAlpha(double v) {
    v = std::clamp(v, 0.0, 1.0);
    if (v != _alpha) {
        _alpha = v;
        changed();
    }
}

// Measures in the object's own space, so its position, scale and rotation do not influence the
// pivot.
void DisplayObject::alignPivotCenter() {
    Rect b = boundsIn(this);
    setPivotX(b.x + b.width / 2);
    setPivotY(b.y + b.height / 2);
}

double DisplayObject::width() { return boundsIn(_parent).width; }
double DisplayObject::height() { return boundsIn(_parent).height; }

// Rescales in proportion to the width seen by the parent: at scale 2 and width 100, asking for 50
// gives 2 * 50 / 100 = 1.
void DisplayObject::setWidth(double w) {
    double cur = width();
    if (cur != 0) {
        setScaleX(_scaleX * w / cur);
    } else {
        // A zero scale measures as zero width and leaves no ratio, so the unscaled width is used
        // instead; if that is zero too, the scale stays.
        Rect b = boundsIn(this);
        if (b.width != 0) setScaleX(w / b.width);
    }
}

void DisplayObject::setHeight(double h) {
    double cur = height();
    if (cur != 0) {
        setScaleY(_scaleY * h / cur);
    } else {
        Rect b = boundsIn(this);
        if (b.height != 0) setScaleY(h / b.height);
    }
}

std::shared_ptr<Container> DisplayObject::parentShared() const {
    if (!_parent) return nullptr;
    return std::static_pointer_cast<Container>(_parent->shared_from_this());
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

// Null unless the topmost ancestor is a Stage, so a detached tree has none.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

// The translation makes the pivot land on the position: with scale 2, no rotation, x 100 and
// pivotX 10, tx is 100 - 20 = 80, and local 10 maps to 2 * 10 + 80 = 100.
Matrix DisplayObject::transformationMatrix() const {
    const double cs = _cos, sn = _sin;
    Matrix m;
    m.a = _scaleX * cs;
    m.b = _scaleX * sn;
    m.c = -_scaleY * sn;
    m.d = _scaleY * cs;
    // Pivot first, then scale and rotation, then the position.
    m.tx = _x - (m.a * _pivotX + m.c * _pivotY);
    m.ty = _y - (m.b * _pivotX + m.d * _pivotY);
    return m;
}

Matrix DisplayObject::transformationTo(const DisplayObject* target) const {
    if (target == this) return {};
    Matrix toRoot;
    const DisplayObject* o = this;
    while (o) {
        // Tested before o's own matrix is added, so the result ends in target's space and not in
        // its parent's.
        if (o == target) return toRoot;
        // The topmost object's matrix is left out, since its own space serves as the global one.
        if (!o->_parent) break;
        toRoot = toRoot.then(o->transformationMatrix());
        o = o->_parent;
    }
    if (!target) return toRoot;
    // target is not an ancestor: go through the common root.
    Matrix targetToRoot = target->transformationTo(nullptr);
    // Undoes target's path to the root, which presumes that both objects sit in the same tree.
    return toRoot.then(targetToRoot.inverted());
}

Rect DisplayObject::boundsIn(const DisplayObject* target) {
    return transformationTo(target).transformRect(localBounds());
}

Point DisplayObject::localToGlobal(Point p) const { return transformationTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformationTo(nullptr).inverted().apply(p); }

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

std::optional<double> DisplayObject::property(const std::string& n) {
    if (n == "x") return _x;
    if (n == "y") return _y;
    if (n == "scaleX" || n == "scale") return _scaleX;
    if (n == "scaleY") return _scaleY;
    if (n == "rotation") return _rotation;
    if (n == "alpha") return _alpha;
    if (n == "pivotX") return _pivotX;
    if (n == "pivotY") return _pivotY;
    if (n == "width") return width();
    if (n == "height") return height();
    return std::nullopt;
}

// Goes through the setters, so overrides and the redraw flag apply. True means the name is known,
// even if the value stayed as it was.
bool DisplayObject::setProperty(const std::string& n, double v) {
    if (n == "x") setX(v);
    else if (n == "y") setY(v);
    else if (n == "scaleX") setScaleX(v);
    else if (n == "scaleY") setScaleY(v);
    else if (n == "scale") setScale(v);
    else if (n == "rotation") setRotation(v);
    else if (n == "alpha") setAlpha(v);
    else if (n == "pivotX") setPivotX(v);
    else if (n == "pivotY") setPivotY(v);
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
    else return false;
    return true;
}

void DisplayObject::dispatchEvent(Event& e) {
    // Keep the chain alive while listeners run: they may remove objects.
    std::vector<DisplayObjectPtr> chain;
    chain.push_back(shared_from_this());
    if (e.bubbles())
        for (Container* p = _parent; p; p = p->_parent) chain.push_back(p->shared_from_this());
    e.setTarget(this);
    for (auto& o : chain) {
        if (o->_disposed) continue;
        e.setCurrentTarget(o.get());
        o->invokeListeners(e);
        // Tested between objects, so the current object's remaining listeners still run after
        // stopPropagation.
        if (e.stopped()) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

// Listeners bound to this object on other dispatchers stay there until their next matching event,
// when the flag gets them dropped.
void DisplayObject::dispose() {
    _disposed = true;
    removeEventListeners();
}

}  // namespace engine
