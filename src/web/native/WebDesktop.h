#pragma once
#include "native/DesktopHost.h"

namespace web {

// The desktop native part's reach into the page: walkthrough pages open in a
// new tab, the quit question is the browser's confirm(), a share goes to the
// browser's share sheet or else the clipboard, and "quit" leaves the game
// where it is (a page is closed by its tab).
mipo::native::DesktopHost::Desktop pageDesktop();

}  // namespace web
