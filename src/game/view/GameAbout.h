#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The about screen: credits, disclaimer and the messenger account.
class GameAbout : public ToolsRef {
    MIPO_CLASS(GameAbout)
public:
    void onInit() override;
};

}  // namespace mipo
