/*
 * Fills the name table that screenByName searches. It has to run before the first lookup by name.
 * No screen is built here: an entry holds a name and a function that makes a new instance on
 * request.
 */
#include "game/DebugMessage.h"
#include "game/GameMain.h"
#include "game/GameStart.h"
#include "game/ScreenClass.h"
#include "game/store/CommonShop.h"
#include "game/view/GameAbout.h"
#include "game/view/GameAllPass.h"
#include "game/view/GameIdeaLayer.h"
#include "game/view/GameLockTips.h"
#include "game/view/GamePauseLayer.h"
#include "game/view/GameQuitLayer.h"
#include "game/view/GameReady.h"
#include "game/view/GameSelect.h"
#include "game/view/GameSettingLayer.h"
#include "game/view/GameTipsLayer.h"

namespace mipo {

// Screens that are named by text somewhere (the manager's next-level step,
// play scripts). Every screen class is listed here.
void registerScreenClasses() {
    // classOf needs a CLASS_NAME, which MIPO_CLASS provides, a default constructor and ToolsRef as
    // a base. The name comes from the class itself, so renaming a class also changes the text that
    // finds it.
    registerScreenClass(classOf<GameMain>());
    registerScreenClass(classOf<DebugMessage>());
    registerScreenClass(classOf<GameStart>());
    registerScreenClass(classOf<GameReady>());
    registerScreenClass(classOf<GameAllPass>());
    registerScreenClass(classOf<GameSettingLayer>());
    registerScreenClass(classOf<GameAbout>());
    registerScreenClass(classOf<GameIdeaLayer>());
    registerScreenClass(classOf<GameQuitLayer>());
    registerScreenClass(classOf<GameSelect>());
    registerScreenClass(classOf<GameLockTips>());
    registerScreenClass(classOf<GamePauseLayer>());
    registerScreenClass(classOf<GameTipsLayer>());
    registerScreenClass(classOf<CommonShop>());
}

}  // namespace mipo
