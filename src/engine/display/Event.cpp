/*
 * Stores listeners in the order they were added and runs those matching an event's type. Ids come
 * from one process-wide counter, so an id taken from one dispatcher cannot remove a listener on
 * another. Owner-bound entries are cleaned up lazily, during invocation.
 */
#include "engine/display/Event.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace engine {

namespace {
ListenerId nextListenerId() {
    static ListenerId next = 1;
    return next++;
}
bool ownerGone(const std::weak_ptr<DisplayObject>& owner) {
    auto o = owner.lock();
    return !o || o->disposed();
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener fn,
                                             std::weak_ptr<DisplayObject> owner) {
    ListenerId id = nextListenerId();
    // Read before owner is moved from. It lets a listener without an owner be told apart from one
    // whose owner has since died.
    bool owned = !owner.expired();
    _listeners.push_back({id, type, std::move(fn), std::move(owner), owned});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (type.empty()) {
        _listeners.clear();
    } else {
        std::erase_if(_listeners, [&](const Entry& e) { return e.type == type; });
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& e) {
    // Snapshot ids: listeners may add or remove listeners, or dispose objects.
    std::vector<ListenerId> ids;
    for (auto& l : _listeners)
        if (l.type == e.type()) ids.push_back(l.id);
    for (ListenerId id : ids) {
        // Looked up afresh each time because an earlier listener may have changed the vector;
        // removed ones are skipped, and ones added meanwhile wait for the next event.
        auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](const Entry& x) { return x.id == id; });
        if (it == _listeners.end()) continue;
        if (it->owned && ownerGone(it->owner)) {
            _listeners.erase(it);
            continue;
        }
        EventListener fn = it->fn;  // keep alive while it runs
        fn(e);
    }
}

}  // namespace engine
