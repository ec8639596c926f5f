#pragma once
#include "engine/anim/Juggler.h"

namespace engine {

// The application's animation clock; movie clips register with it.
Juggler& mainJuggler();

}  // namespace engine
