#include "game/GameMain.h"
#include "game/GameStart.h"
#include "game/ScreenClass.h"

namespace mipo {

// Screens that are named by text somewhere (the manager's next-level step,
// play scripts). Every screen class is listed here.
void registerScreenClasses() {
    registerScreenClass(classOf<GameMain>());
    registerScreenClass(classOf<GameStart>());
}

}  // namespace mipo
