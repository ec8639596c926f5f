/*
 * Turns counted frames into seconds, warning only on frames that complete a second.
 */
#include "game/level/kit/FrameCountdown.h"

namespace mipo {

FrameCountdown::Tick FrameCountdown::advance() {
    ++_frames;
    int left = remaining();
    // With the defaults, frames 3300, 3360, 3420, 3480 and 3540 warn, and 3600 expires.
    bool warn = left >= 1 && left <= _warnFrom && _frames % _fps == 0;
    return {left, warn, left <= 0};
}

}  // namespace mipo
