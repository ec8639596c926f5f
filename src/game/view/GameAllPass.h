#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// Shown after the last level: total play time and losses.
class GameAllPass : public ToolsRef {
    MIPO_CLASS(GameAllPass)
public:
    void onInit() override;
    void onButtonPressed(const std::string& name);
};

}  // namespace mipo
