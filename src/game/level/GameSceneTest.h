#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Developer scene: exercises loading, shared art, alignment, tweens, frame
// scripts, delayed calls and the per-frame hook, and logs what happens.
class GameSceneTest : public LevelRef {
    MIPO_CLASS(GameSceneTest)
public:
    GameSceneTest();
    void onInit() override;
    void onFrame() override;
};

}  // namespace mipo
