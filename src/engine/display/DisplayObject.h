#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/display/Event.h"

namespace engine {

class Container;
class Stage;
class RenderContext;

// Base of everything on the display list. Always held by std::shared_ptr;
// a parent owns its children.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    // Display objects alive in the process (on the display or not).
    static long long liveCount();

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double v) { if (v != _x) { _x = v; changed(); } }
    void setY(double v) { if (v != _y) { _y = v; changed(); } }
    void setPosition(double x, double y) { setX(x); setY(y); }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    // Size and scale setters are virtual: an object that lays itself out (a
    // dialog box) answers them the same through any pointer.
    virtual void setScaleX(double v) { if (v != _scaleX) { _scaleX = v; changed(); } }
    virtual void setScaleY(double v) { if (v != _scaleY) { _scaleY = v; changed(); } }
    virtual void setScale(double v) { setScaleX(v); setScaleY(v); }
    double rotation() const { return _rotation; }  // radians
    void setRotation(double v);
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double v) { if (v != _pivotX) { _pivotX = v; changed(); } }
    void setPivotY(double v) { if (v != _pivotY) { _pivotY = v; changed(); } }
    void alignPivotCenter();
    double alpha() const { return _alpha; }
    void setAlpha(double v);
    bool visible() const { return _visible; }
    void setVisible(bool v) { if (v != _visible) { _visible = v; changed(); } }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }

    // Size of the bounds in the parent's coordinates; setting scales the object.
    double width();
    double height();
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    Container* parent() const { return _parent; }
    std::shared_ptr<Container> parentShared() const;
    Stage* stage() const;
    DisplayObject* root();
    bool isOnStage() const { return stage() != nullptr; }
    bool disposed() const { return _disposed; }

    // Transform from this object's space to its parent's.
    Matrix transformationMatrix() const;
    // Transform from this object's space to target's space (null: the topmost ancestor).
    Matrix transformationTo(const DisplayObject* target) const;
    // Bounds in target's space (null: the topmost ancestor's space).
    virtual Rect boundsIn(const DisplayObject* target);
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // The object hit at a point given in this object's space, or null.
    virtual DisplayObject* hitTest(Point local);

    // Tweened properties by name: x, y, scaleX, scaleY, scale, rotation, alpha,
    // pivotX, pivotY, width, height. Subclasses add their own.
    virtual std::optional<double> property(const std::string& name);
    virtual bool setProperty(const std::string& name, double value);

    // Dispatches the event to this object and, if it bubbles, to its ancestors.
    void dispatchEvent(Event& e);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

    // Drops listeners and releases resources; callbacks bound to a disposed
    // object never run again.
    virtual void dispose();

    virtual void render(RenderContext& ctx, const Matrix& m, double alpha) {}

    // Set whenever something visible changes; the renderer clears it.
    static bool renderDirty();
    static void setRenderDirty(bool v);

protected:
    // Extent in the object's own space (empty for containers).
    virtual Rect localBounds() { return {}; }
    static void changed();

    friend class Container;
    Container* _parent = nullptr;

private:
    std::string _name;
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _pivotX = 0, _pivotY = 0;
    double _cos = 1, _sin = 0;  // of _rotation, worked out when it is set
    double _alpha = 1;
    bool _visible = true, _touchable = true, _disposed = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
