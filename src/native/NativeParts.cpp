#include "native/NativeParts.h"

#include "native/DesktopHost.h"

namespace mipo::native {

std::unique_ptr<engine::NativeHost> makeHost(const std::string& kind) {
    if (kind == "none") return std::make_unique<NoneHost>();
    if (kind == "fake") return std::make_unique<FakeHost>();
    if (kind == "desktop") return std::make_unique<DesktopHost>();
    return nullptr;
}

}  // namespace mipo::native
