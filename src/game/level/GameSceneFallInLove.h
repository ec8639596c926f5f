#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 1: a street corner. Standing the fallen warning sign beside the zebra
// crossing sends the goddess running past the hero; tapping the crossing, the
// window or the bully ends badly.
class GameSceneFallInLove : public LevelRef {
    MIPO_CLASS(GameSceneFallInLove)
public:
    GameSceneFallInLove();
    void onInit() override;

    void girlRun();
    void onTouch(engine::Event& event);

private:
    void runOver();
    void soaked();
    void punched();
    // A speech bubble added to the scene with its centre at (x, y).
    engine::MovieClipPtr say(const std::string& color, const std::string& text, bool mirrored, double x, double y);
    // The impact burst, shown for 0.2 s before `then` runs.
    void burst(double x, double y, std::function<void()> then);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, girl, guide, windows, boy, bigMan, kid, laowang;
    std::shared_ptr<engine::Image> guideRect, house;
    bool isOver = false;
    engine::Point guidePos;
};

}  // namespace mipo
