#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 7: a selfie with the giraffe at the zoo. Pulling the selfie stick out
// (a drag from it up and to the left) and then tapping the hero frames the
// whole giraffe; a photo with the short stick, asking the passer-by, or
// touching the giraffe all end badly.
class GameSceneTakePhoto : public LevelRef {
    MIPO_CLASS(GameSceneTakePhoto)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SLAP = 1,
        CRY = 2,
        SMILEY_BOMB = 3,  // in the table, not played here
        SHUTTER = 4,
        RUN_AWAY = 5,
        SCREAM = 6,
        FOOTSTEPS = 7,
    };
    // How far the finger must travel left and up (each, strictly) to pull the stick out.
    static constexpr double PULL = 20;

    GameSceneTakePhoto();
    void onInit() override;

    // The stick has been pulled out (stays set).
    bool pulled() const { return isMove; }

private:
    void onStickTouch(engine::Event& e);
    void perfectSelfie();
    void feetPhoto();
    void phoneStolen();
    void bitten();
    void countdown(int n);
    // A speech bubble added to the scene with its centre at (x, y); replaces the one on show.
    void say(const std::string& color, const std::string& text, double size, bool mirrored, double x, double y);
    void hideBubble();

    engine::MovieClipPtr bg, tumbo, girl, man, head, body, gan;
    std::shared_ptr<engine::Image> weilan;
    engine::MovieClipPtr bubble;  // the speech bubble on show
    bool isTouch = false;
    bool isMove = false;
    double touchX = 0, touchY = 0;
};

}  // namespace mipo
