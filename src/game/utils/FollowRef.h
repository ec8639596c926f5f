#pragma once
#include <memory>

#include "engine/core/Geometry.h"
#include "game/LevelRef.h"

namespace mipo {

// A widget that keeps itself at a fixed offset from another display object;
// the level moves it every frame through its per-frame list.
class FollowRef : public ToolsRef, public FrameObject {
public:
    // Follows obj, keeping the current offset between this widget's position
    // and obj's; null stops following.
    void setFollowRole(const DisplayObjectPtr& obj);
    DisplayObjectPtr followRole() const { return _followRole.lock(); }
    // Follows the top centre of obj's bounds instead, offset by (px, py).
    void followBox(double px = 0, double py = 0);

    void onFrame() override;

protected:
    std::weak_ptr<DisplayObject> _followRole;
    engine::Point _followPoint;
    engine::Point _followBoxPoint;
    bool _followBox = false;
};

}  // namespace mipo
