#pragma once
#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 19: a room plagued by a giant, clever rat in a hole in the wall. The
// crisps from the fridge dropped on the bottle trap lure it in; bricking up
// the hole, setting the dog on it or letting the hero eat the crisps fails.
class GameSceneMouse : public LevelRef {
    MIPO_CLASS(GameSceneMouse)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        LAUGH = 1,
        CRY = 2,
        ANGER = 3,
        MUNCH = 4,
        WHIMPER = 5,
        SQUEAK = 6,
        FRIDGE = 7,
        BRICKS = 8,
        SMASH = 9,
        FOOTSTEPS = 10,
        SLAP = 11,
    };

    GameSceneMouse();
    void onInit() override;

private:
    // Taps count as the finger lifts, on the object where the touch began.
    void onTouch(engine::TouchEvent& e);
    void openFridge();
    void trapRat();
    void eatCrisps();
    void brickUp();
    void sendDog();

    engine::MovieClipPtr bg, tumbo, bingxiang, girl, pingzi, dog, hole, eye, shupian;
    std::shared_ptr<engine::Image> chanzi, box;
    bool isOpen = false;
};

}  // namespace mipo
