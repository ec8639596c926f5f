/*
 * Keeps the ordered child list of the display tree and the parent links that go with it. Children
 * are held by shared pointer and point back with a plain pointer, so adding, removing and
 * destruction must update both sides. List order is drawing order, and hit tests walk it backwards
 * to find the topmost object first. Listeners run in the middle of adding and removing and may
 * change the tree, so state is checked again after them.
 */
#include "engine/display/Container.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Filters.h"

namespace engine {

namespace {
void collectListeners(const DisplayObjectPtr& o, const std::string& type, std::vector<DisplayObjectPtr>& out) {
    // A parent goes in before its children, so it hears a broadcast first. The shared pointers
    // keep each target alive until the broadcast ends.
    if (o->hasEventListener(type)) out.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get()))
        for (auto& k : c->children()) collectListeners(k, type, out);
}

// Every object of the subtree that listens is collected first, so that a
// listener that empties its container does not hide the event from the
// children it removed.
void broadcastTo(DisplayObject* o, Event& e) {
    std::vector<DisplayObjectPtr> targets;
    collectListeners(o->shared_from_this(), e.type(), targets);
    for (auto& t : targets) {
        // An earlier listener may have disposed of this one.
        if (t->disposed()) continue;
        e.setTarget(t.get());
        e.setCurrentTarget(t.get());
        t->invokeListeners(e);
    }
}
}  // namespace

Container::~Container() {
    // Children held elsewhere outlive the container and must not keep a pointer to it.
    for (auto& c : _children) c->_parent = nullptr;
}

DisplayObjectPtr Container::childAt(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return _children[static_cast<size_t>(i)];
}

DisplayObjectPtr Container::childByName(const std::string& n) const {
    for (auto& c : _children)
        if (c->name() == n) return c;
    return nullptr;
}

int Container::childIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

DisplayObject* Container::addChild(DisplayObjectPtr child) { return addChildAt(std::move(child), numChildren()); }

DisplayObject* Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) return nullptr;
    // Such a link would close a loop in the tree, and walks up the parents or down the children
    // would never end.
    if (child.get() == this || (dynamic_cast<Container*>(child.get()) &&
                                static_cast<Container*>(child.get())->contains(this))) {
        logLine("addChild: an object cannot be added to itself or to its own descendant");
        return nullptr;
    }
    DisplayObject* raw = child.get();
    // Already a child here: it only changes place, with no added or removed events.
    if (raw->_parent == this) {
        setChildIndex(raw, index);
        return raw;
    }
    if (raw->_parent) raw->_parent->removeChild(raw);
    // Clamped only after the child has left its old parent, whose listeners may have changed this
    // list.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    raw->_parent = this;
    changed();
    raw->dispatchEventWith(EventType::ADDED, true);
    // An ADDED listener may have taken the child away again, in which case it is not told that it
    // reached the stage.
    if (raw->_parent == this && isOnStage()) {
        Event e(EventType::ADDED_TO_STAGE);
        broadcastTo(raw, e);
    }
    return raw;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int cur = childIndex(child);
    if (cur < 0) return;
    auto keep = _children[static_cast<size_t>(cur)];
    _children.erase(_children.begin() + cur);
    // The index counts in the list without the child: moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, keep);
    changed();
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = childIndex(a), ib = childIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(_children[static_cast<size_t>(ia)], _children[static_cast<size_t>(ib)]);
    changed();
}

DisplayObjectPtr Container::removeChild(DisplayObject* child, bool dispose) {
    return removeChildAt(childIndex(child), dispose);
}

DisplayObjectPtr Container::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = _children[static_cast<size_t>(index)];
    // Both events go out while the child is still attached, so that REMOVED can bubble up through
    // this container. The local pointer keeps the child alive meanwhile.
    child->dispatchEventWith(EventType::REMOVED, true);
    if (isOnStage()) {
        Event e(EventType::REMOVED_FROM_STAGE);
        broadcastTo(child.get(), e);
    }
    // Listeners may have moved things around: find the child again.
    int now = childIndex(child.get());
    if (now >= 0) _children.erase(_children.begin() + now);
    // A listener may have given the child to another container; that new link is left alone.
    if (child->_parent == this) child->_parent = nullptr;
    changed();
    if (dispose) child->dispose();
    return child;
}

void Container::removeChildren(bool dispose) {
    while (!_children.empty()) removeChildAt(numChildren() - 1, dispose);
}

void Container::sortChildren(const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less) {
    // Stable, so children that compare equal keep their drawing order.
    std::stable_sort(_children.begin(), _children.end(), less);
    changed();
}

Rect Container::boundsIn(const DisplayObject* target) {
    bool any = false;
    Rect r;
    for (auto& c : _children) {
        Rect b = c->boundsIn(target);
        // The first box is taken as it is; uniting it with the default one would pull the origin
        // into the result.
        r = any ? r.united(b) : b;
        any = true;
    }
    if (!any) {
        // Without children the bounds are an empty box at this container's own origin, seen from
        // the target.
        Point p = transformationTo(target).apply(0, 0);
        return {p.x, p.y, 0, 0};
    }
    return r;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto& c = _children[static_cast<size_t>(i)];
        // Each child tests in its own coordinates, so the point goes back through the child's
        // matrix.
        Point p = c->transformationMatrix().inverted().apply(local);
        // A touch group answers for whatever was hit inside it, so its children never become the
        // target themselves.
        if (DisplayObject* hit = c->hitTest(p)) return _touchGroup ? this : hit;
    }
    return nullptr;
}

void Container::dispose() {
    // Children first, while this container is still intact.
    for (auto& c : _children) c->dispose();
    DisplayObject::dispose();
}

void Container::render(RenderContext& ctx, const Matrix& m, double alpha) {
    for (auto& c : _children) {
        if (!c->visible() || c->alpha() <= 0) continue;
        if (auto f = filterOf(*c)) {
            // A filter draws the child in place of the direct call and receives the same combined
            // matrix and alpha. Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
            f->render(*c, ctx, c->transformationMatrix().then(m), alpha * c->alpha());
            continue;
        }
        c->render(ctx, c->transformationMatrix().then(m), alpha * c->alpha());
    }
}

void Container::broadcastEvent(Event& e) { broadcastTo(this, e); }

}  // namespace engine
