#pragma once
#include <memory>
#include <optional>
#include <string>

#include "com/larkvale/MipoSDK.h"

namespace mipo {

// The one place where the game talks to the native services.
class MipoSDKConfig {
public:
    static std::shared_ptr<MipoSDK> miposdk;
    // The services start (run at start-up and once more by the boot).
    static void onInit();
    static void shutdown();
};

}  // namespace mipo
