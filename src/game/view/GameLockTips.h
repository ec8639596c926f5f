#pragma once
#include "game/view/ModalLayer.h"

namespace mipo {

// The notice shown when a locked level is tapped.
class GameLockTips : public ModalLayer {
    MIPO_CLASS(GameLockTips)
public:
    static constexpr const char* CONTENT = "少年，先征服前面的关卡吧！";
    void onInit() override;
};

}  // namespace mipo
