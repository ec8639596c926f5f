#include "game/utils/FollowRef.h"

#include "engine/display/Container.h"

namespace mipo {

void FollowRef::setFollowRole(const DisplayObjectPtr& obj) {
    _followRole = obj;
    if (obj) _followPoint = {x() - obj->x(), y() - obj->y()};
}

void FollowRef::followBox(double px, double py) {
    _followBox = true;
    _followBoxPoint = {px, py};
}

void FollowRef::onFrame() {
    auto role = _followRole.lock();
    if (!role) return;
    if (_followBox) {
        engine::Rect r = role->boundsIn(role->parent());
        setPosition(r.x + r.width / 2 + _followBoxPoint.x, r.y + _followBoxPoint.y);
    } else {
        setPosition(role->x() + _followPoint.x, role->y() + _followPoint.y);
    }
}

}  // namespace mipo
