#pragma once
#include "engine/display/MovieClip.h"
#include "game/ToolsRef.h"

namespace mipo {

// The title screen.
class GameStart : public ToolsRef {
    MIPO_CLASS(GameStart)
public:
    void onInit() override;

private:
    void onTriggered(const std::string& name);
    engine::DisplayObjectPtr _home;
};

}  // namespace mipo
