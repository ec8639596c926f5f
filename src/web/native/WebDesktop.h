#pragma once
#include "native/DesktopHost.h"

namespace web {

// The desktop native part's reach into the page: walkthrough pages open in a
// new tab (a tab the browser refuses is reported as a failed opener), a
// share goes to the browser's share sheet or else the clipboard, and "quit"
// leaves the game where it is (a page is closed by its tab). The quit
// question is the game's own, as on the desktop.
mipo::native::DesktopHost::Desktop pageDesktop();

}  // namespace web
