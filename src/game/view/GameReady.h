#pragma once
#include "game/ToolsRef.h"

namespace mipo {

// The level intro: number, name, task line and icon; starts the level.
class GameReady : public ToolsRef {
    MIPO_CLASS(GameReady)
public:
    static std::string _className;
    void onData(const Data& data) override;
    void onInit() override;

private:
    void onButtonPressed(const std::string& name);
};

}  // namespace mipo
