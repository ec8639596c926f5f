#pragma once
#include "game/view/ModalLayer.h"

namespace mipo {

// Pause over a running level: resume, replay, home, sound on or off. The
// level is paused from the build on and the global clock stands still once
// the panel has dropped in; the level resumes when the layer leaves.
class GamePauseLayer : public ModalLayer {
    MIPO_CLASS(GamePauseLayer)
public:
    // "home" presses in review mode during this run, over all pause layers.
    static int backToHomeTimes;

    void onInit() override;
    // Shows "music_close" while the saved music volume is 0, else "music_open".
    void updateBtn();

protected:
    void onRemove() override;

private:
    void onButtonPressed(const std::string& name);
};

}  // namespace mipo
