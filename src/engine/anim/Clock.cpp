/*
 * Holds the one process-wide animation clock, built on first use.
 */
#include "engine/anim/Clock.h"

namespace engine {

Animator& mainAnimator() {
    static Animator j;
    return j;
}

}  // namespace engine
