#include "native/NativeParts.h"

#include "native/DesktopHost.h"
#ifdef __EMSCRIPTEN__
#include "web/native/WebDesktop.h"
#endif

namespace mipo::native {

std::unique_ptr<engine::NativeHost> makeHost(const std::string& kind) {
    if (kind == "none") return std::make_unique<NoneHost>();
    if (kind == "fake") return std::make_unique<FakeHost>();
#ifdef __EMSCRIPTEN__
    // In a browser the desktop part reaches the page instead of the desktop.
    if (kind == "desktop") return std::make_unique<DesktopHost>(std::filesystem::path{}, web::pageDesktop());
#else
    if (kind == "desktop") return std::make_unique<DesktopHost>();
#endif
    return nullptr;
}

}  // namespace mipo::native
