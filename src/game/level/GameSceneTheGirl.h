#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 2: a thug pesters the goddess outside the school. An advert laid over
// the open sewer makes a trap the thug charges into when the hero calls him
// out; calling him out without it, throwing the bone at him or walking off
// over the bottle ends badly.
class GameSceneTheGirl : public LevelRef {
    MIPO_CLASS(GameSceneTheGirl)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        FOOTSTEPS = 1,
        THROW = 2,
        HURT = 3,
        ANGRY = 4,
        DEAD = 5,
        SCREAM = 6,
        KISS = 7,
        PAPER = 8,
        SNEER = 9,
        SLAP = 10,
        BANG = 11,
    };

    GameSceneTheGirl();
    void onInit() override;

private:
    void challenge();
    void throwBone();
    void slipOnBottle();

    engine::MovieClipPtr bg, tumbo, man, girl, poster, sewer, bottle, bone;
    engine::MovieClipPtr bubble;  // the hero's challenge on show
    bool isMoved = false;  // the advert lies over the sewer, as the last drop left it
};

}  // namespace mipo
