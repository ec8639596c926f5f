#pragma once
#include "game/view/ModalLayer.h"

namespace mipo {

// Settings: all sound on or off, the about screen, the complaint page.
class GameSettingLayer : public ModalLayer {
    MIPO_CLASS(GameSettingLayer)
public:
    void onInit() override;
    // Shows "music_close" while the saved music volume is 0, else "music_open".
    void updateBtn();

private:
    void onButtonPressed(const std::string& name);
};

}  // namespace mipo
