#pragma once
#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 20: a street corner. A man and a boy relieve themselves against a
// lamp post and the goddess comes round the corner in 5 s. Pulling the potato
// out of its flowerpot arms the hero; a tap on the lamp then makes him throw
// it, and the broken lamp's current shocks both. Waiting, stopping the two or
// tapping the hero all end badly.
class GameSceneTwoBirds : public LevelRef {
    MIPO_CLASS(GameSceneTwoBirds)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        DISCHARGE = 1,
        THROW = 2,
        SLY_LAUGH = 3,
        SCREAM = 4,
        SPEECH = 5,
        MOCKING = 6,
        FOOTSTEPS = 7,
        CRYING = 8,
    };
    // The goddess comes round the corner this long after the build.
    static constexpr double DEADLINE = 5;
    // The potato counts as pulled once it is more than this far above its place.
    static constexpr double PULL = 10;
    // The scene's width, where the guard waits.
    static constexpr double SCENE_WIDTH = 605;
    // Frame of the hero's throw at which the potato meets the lamp (from 1).
    static constexpr int HIT_FRAME = 351;

    GameSceneTwoBirds();
    void onInit() override;

    // The hero holds the potato.
    bool holdsPotato() const { return isPick; }

private:
    void onTouch(engine::TouchEvent& e);
    void onPotatoMoved();
    void pickPotato();
    void goddessArrives();
    void sprayed();
    void blamed();
    void lampBroken();
    // The scene takes no more touches and the potato no more drags.
    void stopTouches();

    engine::MovieClipPtr bg, tumbo, boy, girl, man, light, tudou, police;
    engine::MovieClipPtr bubble;  // the man's speech bubble on show
    engine::Point tudouPos;
    bool isPick = false;
};

}  // namespace mipo
