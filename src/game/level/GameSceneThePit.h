#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 5: the hero and the goddess at the bottom of a deep pit under a
// blazing sun. Both clouds dragged onto the sun bring rain that floods the pit
// and floats them out; a leap, a lift or the shovel ends badly.
class GameSceneThePit : public LevelRef {
    MIPO_CLASS(GameSceneThePit)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SLAP = 1,
        DIG = 2,
        JUMP = 3,
        GRUNT = 4,
        FALL = 5,
        RAIN = 6,
        SNIGGER = 7,
        CRY = 8,
    };

    // Hero clip frames (from 1) that end the leap, the dig and the lift.
    static constexpr int TBF_chan = 115;
    static constexpr int TBF_tai = 210;
    static constexpr int TBF_shui = 320;

    GameSceneThePit();
    void onInit() override;

private:
    void leap();
    void lift();
    void dig();
    // Arms a cloud's drag: dropped over the sun it stays there for good,
    // anywhere else it jumps straight back.
    void armCloud(const std::shared_ptr<engine::Image>& cloud, bool& covers);
    // Both clouds on the sun: the rain floods the pit.
    void dealWithCloud();

    std::shared_ptr<engine::Sprite> _game;
    engine::MovieClipPtr girl, yu, tumbo, shui;
    std::shared_ptr<engine::Image> cloud1, cloud2, chan, sun, shan;
    bool _isTouchC1 = false, _isTouchC2 = false;
};

}  // namespace mipo
