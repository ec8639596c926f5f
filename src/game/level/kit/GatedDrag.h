#pragma once
#include <functional>

#include "game/ToolsRef.h"

namespace mipo {

// A drag that only picks its object up when `canGrab` answers true as the
// finger goes down; a touch that began while it answered false moves
// nothing, however the finger moves afterwards. While held, the object
// follows the finger drawn above its siblings. On release `onDrop` decides
// (answering true when it took the drop); a refused drop puts the object back
// at once where it lay when the drag was attached, at its old depth.
class GatedDrag {
public:
    // The listener lives as long as both obj and owner.
    static void attach(ToolsRef& owner, const DisplayObjectPtr& obj, std::function<bool()> canGrab,
                       std::function<bool()> onDrop);
};

}  // namespace mipo
