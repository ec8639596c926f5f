#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 18: a melon-smashing game on the beach. The power gauge is a trap:
// a strike at any moment ends badly, judged by the gauge's frame. Tapping
// the hero's trunks has him put the melon's fuse out first, then smash it.
class GameSceneWatermelon : public LevelRef {
    MIPO_CLASS(GameSceneWatermelon)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SWING = 1,
        EXPLOSION = 2,
        HURT = 3,
        PEE = 4,   // in the art's timing only; the level does not play it
        FALL = 5,  // likewise
        BLOW = 6,
        SHOUT = 7,
        SPLIT = 8,
        CRY = 9,
        LAUGH = 10,
    };

    // The strike's outcome for the gauge's frame (counted from 0).
    enum class Strike { HitsHimself, MelonExplodes, GroundSplits };
    static Strike strikeFor(int gaugeFrame);

    GameSceneWatermelon();
    void onInit() override;

private:
    void onTouch(engine::TouchEvent& e);
    void putOutAndSmash();
    void hitHimself();
    void melonExplodes();
    void groundSplits();
    // The girls stare aghast.
    void girlsAghast();
    // A route has begun: the trunks part gives way to the hero's own picture of them.
    void decided();

    engine::MovieClipPtr bg, tumbo, melon, girl, sister, energy;
    std::shared_ptr<engine::Image> kuzi;
};

}  // namespace mipo
