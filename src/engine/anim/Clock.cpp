#include "engine/anim/Clock.h"

namespace engine {

Juggler& mainJuggler() {
    static Juggler j;
    return j;
}

}  // namespace engine
