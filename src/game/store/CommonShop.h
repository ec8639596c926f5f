#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The rewards screen over a running level: rewarded video, sharing the
// game, the level's walkthrough page, and back to the level (which keeps
// running underneath).
class CommonShop : public ToolsRef {
    MIPO_CLASS(CommonShop)
public:
    void onInit() override;

private:
    void onButtonPressed(const std::string& name);
};

}  // namespace mipo
