#pragma once
#include "engine/anim/Animator.h"

namespace engine {

// The application's animation clock; movie clips register with it.
Animator& mainAnimator();

}  // namespace engine
