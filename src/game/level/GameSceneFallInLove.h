#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 1: a street corner. Standing the fallen warning sign beside the zebra
// crossing sends the goddess running past the hero; tapping the crossing, the
// window or the bully ends badly.
class GameSceneFallInLove : public LevelRef {
    MIPO_CLASS(GameSceneFallInLove)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        TURN_HEAD = 1,
        SPLASH = 2,
        CRY = 3,
        CRASH = 4,
        SPEED_UP = 5,
        DRIFT = 6,
        HERO_HIT = 7,
        SNEER = 8,
        VICTORY = 9,
        FOOTSTEPS = 10,
        PUNCH = 11,
        WHISTLE = 12,
    };

    GameSceneFallInLove();
    void onInit() override;

    void girlRun();

private:
    void runOver();
    void soaked();
    void punched();
    void knockAway();
    // A speech bubble added to the scene with its centre at (x, y).
    engine::MovieClipPtr say(const std::string& color, const std::string& text, bool mirrored, double x, double y);
    // The impact burst, shown for 0.2 s before `then` runs.
    void burst(double x, double y, std::function<void()> then);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, girl, guide, windows, boy, bigMan, kid, laowang;
    std::shared_ptr<engine::Image> guideRect, house;
    engine::MovieClipPtr bubble;  // the speech bubble on show
};

}  // namespace mipo
