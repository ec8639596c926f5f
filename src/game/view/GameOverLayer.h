#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The result layer over a decided level: the win or the lose panel with
// replay, level select, next level and the share button.
class GameOverLayer : public ToolsRef {
    MIPO_CLASS(GameOverLayer)
public:
    GameOverLayer(std::string message = "", std::string tag = "gameWin");
    void onInit() override;
    static int backToSelectTimes;

private:
    void onTriggered(const std::string& name);
    void centreButtonRow(const engine::DisplayObject* share);
    std::string _message, _tag;
    engine::DisplayObjectPtr main;
};

}  // namespace mipo
