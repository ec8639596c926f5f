#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/display/Container.h"
#include "engine/input/Touch.h"
#include "game/ScreenClass.h"

namespace mipo {

using engine::DisplayObject;
using engine::DisplayObjectPtr;

// Target values of an animation, by property name.
using TweenProps = std::vector<std::pair<std::string, double>>;

// Base of every screen, layer, widget and level: the onInit/onData hooks,
// tidy removal, and the small kit the screens and levels use constantly
// (delayed calls, tweens, alignment, dragging, overlap, drawing order).
class ToolsRef : public engine::Sprite {
public:
    ToolsRef();
    ~ToolsRef() override;

    // The short class name ("GameStart").
    virtual std::string className() const { return "ToolsRef"; }
    // A layer pushed over the current screen reports when it leaves.
    void markLayer() { _layer = true; }

    // Builds the content; runs each time the object arrives on the display.
    virtual void onInit() {}
    // The extra arguments of startClass/pushClass, before the object is shown.
    virtual void onData(const Data& data) {}

    // Delayed and repeated calls on the frame clock, bound to this object.
    unsigned setTimeout(double time, std::function<void()> func);
    unsigned setTimeRepeat(double time, std::function<void()> func, int loop);
    void removeTimeout(unsigned id);
    void removeAllTimeout();
    const std::vector<unsigned>& timeouts() const { return _timeout; }

    // A tween of `obj` to the target values over `time` seconds; its completion
    // action never runs once this object is disposed.
    std::shared_ptr<engine::Tween> animate(const DisplayObjectPtr& obj, double time, const TweenProps& props,
                                           const std::string& transition = "linear", bool run = true);
    void animates(const std::vector<DisplayObjectPtr>& objs, double time, const TweenProps& props,
                  const std::string& transition = "linear");
    void removeAnimate(const DisplayObject* obj);
    // A wobble of the rotation to -0.15 rad and back, `loop` runs in all.
    std::shared_ptr<engine::Tween> setRunAction(const DisplayObjectPtr& obj, double time = 0.2, int loop = 10);

    // Places obj relative to the stage edges (design units); see the .cpp.
    void align(DisplayObject* obj, std::optional<double> left = std::nullopt,
               std::optional<double> right = std::nullopt, std::optional<double> top = std::nullopt,
               std::optional<double> bottom = std::nullopt, std::optional<double> centerX = 0.0,
               std::optional<double> centerY = 0.0);
    // Takes obj off its parent and disposes it (a speech bubble, a burst).
    static void drop(const DisplayObjectPtr& obj);
    static void setZIndex(DisplayObject* obj, int i);
    static int getZIndex(const DisplayObject* obj);

    static void setContainerTouchGroup(engine::Container* spr);
    static void setContainerIsNullTouch(engine::Container* spr);
    void setDragEvent(const DisplayObjectPtr& obj, std::function<void(DisplayObject*)> onDragBack = nullptr,
                      std::function<void()> onBeginBack = nullptr, std::function<void()> onMoveBack = nullptr);
    void removeDragEvent(DisplayObject* obj);
    // Moves a dragged object by the stage distance the finger moved since its last event.
    static void followTouch(DisplayObject& obj, const engine::Touch& t);
    static bool hitObjects(DisplayObject* a, DisplayObject* b);

    // The short class name inside a class's text form ("[class GameStart]").
    static std::string readTClassName(const std::string& str);
    std::string readClassName(const std::string& str) const { return readTClassName(str); }
    static std::filesystem::path getLevelDir(const std::string& levelTag);
    static bool eixtImage(const std::string& tag, const std::string& base64ID);

protected:
    virtual void onStageAdded();
    virtual void onRemove();

private:
    std::vector<unsigned> _timeout;
    bool _layer = false;
    std::map<DisplayObject*, std::function<void(DisplayObject*)>> _dragEvent;
};

using ToolsRefPtr = std::shared_ptr<ToolsRef>;

}  // namespace mipo
