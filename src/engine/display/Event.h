#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DisplayObject;

namespace EventType {
inline constexpr const char* FRAME_TICK = "frameTick";
inline constexpr const char* ADDED = "added";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* BUTTON_PRESSED = "buttonPressed";
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* DEVICE_RESTORED = "deviceRestored";
inline constexpr const char* TEXTURES_RESTORED = "texturesRestored";
}  // namespace EventType

class Event {
public:
    Event(std::string type, bool bubbles = false, std::any data = {})
        : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const std::any& data() const { return _data; }
    DisplayObject* target() const { return _target; }
    DisplayObject* currentTarget() const { return _currentTarget; }
    void stopPropagation() { _stopped = true; }
    bool stopped() const { return _stopped; }
    // Prevents the default action (the back key closing the application).
    void preventDefault() { _defaultPrevented = true; }
    bool defaultPrevented() const { return _defaultPrevented; }

    // Set by the dispatcher.
    void setTarget(DisplayObject* t) { _target = t; }
    void setCurrentTarget(DisplayObject* t) { _currentTarget = t; }

private:
    std::string _type;
    bool _bubbles;
    std::any _data;
    DisplayObject* _target = nullptr;
    DisplayObject* _currentTarget = nullptr;
    bool _stopped = false;
    bool _defaultPrevented = false;
};

struct KeyEvent : Event {
    KeyEvent(std::string type, int code) : Event(std::move(type)), keyCode(code) {}
    int keyCode;
};

using EventListener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

// A listener may be bound to an owner: once the owner is gone or disposed the
// listener is skipped and dropped.
class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, EventListener fn,
                                std::weak_ptr<DisplayObject> owner = {});
    void removeEventListener(ListenerId id);
    // All listeners of a type, or every listener when type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // Dispatches to this object only (no bubbling); see DisplayObject::dispatchEvent.
    void invokeListeners(Event& e);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        EventListener fn;
        std::weak_ptr<DisplayObject> owner;
        bool owned;
    };
    std::vector<Entry> _listeners;
};

}  // namespace engine
