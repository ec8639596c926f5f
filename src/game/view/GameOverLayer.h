#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The result layer over a decided level: the win or the lose panel with
// replay, level select, next level and the share button.
class GameOverLayer : public ToolsRef {
    MIPO_CLASS(GameOverLayer)
public:
    // gold: what the win earned, shown on the panel when above 0.
    GameOverLayer(std::string message = "", std::string tag = "gameWin", int gold = 0);
    void onInit() override;
    static int backToSelectTimes;

private:
    void onButtonPressed(const std::string& name);
    void centreButtonRow(const engine::DisplayObject* share);
    void showGold();
    std::string _message, _tag;
    int _gold = 0;
    engine::DisplayObjectPtr main;
};

}  // namespace mipo
