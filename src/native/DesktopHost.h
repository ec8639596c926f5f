#pragma once
#include <filesystem>

#include "native/NativeParts.h"

namespace mipo::native {

// The native part for real play on a desktop: no adverts, not in review,
// the native log goes to a file in the user's state folder.
class DesktopHost : public engine::NativeHost {
public:
    DesktopHost();
    std::unique_ptr<engine::ExtensionContext> createContext(const std::string& id) override;
    std::string kind() const override { return "desktop"; }
    const std::filesystem::path& logFile() const { return _logFile; }

private:
    std::filesystem::path _logFile;
};

}  // namespace mipo::native
