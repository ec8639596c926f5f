#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// A display object with ordered children (index 0 is drawn first).
class Container : public DisplayObject {
public:
    ~Container() override;

    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return _children; }
    DisplayObjectPtr childAt(int i) const;
    DisplayObjectPtr childByName(const std::string& name) const;
    int childIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* obj) const;  // obj is this or a descendant

    DisplayObject* addChild(DisplayObjectPtr child);
    // Index is clamped into 0..numChildren.
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    // An index at or past the last child puts the child on top.
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes (and optionally disposes) every child, topmost first.
    void removeChildren(bool dispose = false);
    void sortChildren(const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less);

    // A touch group answers touches on any of its parts as one target.
    bool touchGroup() const { return _touchGroup; }
    void setTouchGroup(bool v) { _touchGroup = v; }

    Rect boundsIn(const DisplayObject* target) override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;
    void render(RenderContext& ctx, const Matrix& m, double alpha) override;

    // Sends an event to this object and every descendant (no bubbling).
    void broadcastEvent(Event& e);

private:
    std::vector<DisplayObjectPtr> _children;
    bool _touchGroup = false;
};

using ContainerPtr = std::shared_ptr<Container>;

// A plain container, as bundles and screens build them.
class Sprite : public Container {};

}  // namespace engine
