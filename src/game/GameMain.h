#pragma once
#include <string>
#include <vector>

#include "game/ToolsRef.h"

namespace mipo {

// The root screen: queues the shared assets at boot, then hands over to the
// title screen. Owns the button click sound and the device back key.
class GameMain : public ToolsRef {
    MIPO_CLASS(GameMain)
public:
    static constexpr int BACK_KEY = 16777238;
    void onInit() override;
    // The pictures and sounds of the boot's queue: what the title shows and plays.
    static std::vector<std::string> titleMedia();

private:
    void onProgress(double ratio);
};

}  // namespace mipo
