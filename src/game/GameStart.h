#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The title screen: play, settings, idea, feedback and more games.
class GameStart : public ToolsRef {
    MIPO_CLASS(GameStart)
public:
    void onInit() override;

private:
    void build();
    void onButtonPressed(const std::string& name);
    engine::DisplayObjectPtr _home;
};

}  // namespace mipo
