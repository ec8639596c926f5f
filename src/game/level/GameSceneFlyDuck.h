#pragma once
#include <string>

#include "game/LevelRef.h"

namespace mipo {

// Level 23: a pedal-boat race on a lake. The hero and the goddess sit in a
// duck boat that goes nowhere however hard he pedals; the rich rival's swan
// boat glides steadily to the finish. The arrow of the race bar, poked into
// the duck's rump while the rival is short of 85 % of the course, turns the
// duck into a jet that capsizes him and crosses the line first.
class GameSceneFlyDuck : public LevelRef {
    MIPO_CLASS(GameSceneFlyDuck)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        JET = 1,
        LAUGH = 2,
        CRY = 3,
        SPLASH = 4,
        PANT = 5,
    };

    GameSceneFlyDuck();
    void onInit() override;
    void onFrame() override;

    // The object's x as a share of the course.
    double getPercent(const engine::DisplayObject* obj) const;
    // Where an object's marker stands on the race bar (never past its end).
    double getPointPos(const engine::DisplayObject* obj) const;

    // State of play (the tests read it).
    std::shared_ptr<engine::Sprite> spr_game, bg, s_duck;
    engine::MovieClipPtr man, girl, duck, boy, p_man, p_boy, lang;
    std::shared_ptr<engine::Image> duckRect, manRect, arrow;
    double endX = 828;
    double boySpeed = 1;
    double manSpeed = 13;
    double bgMaxX = -574;
    double isNotTouchPointPercent = 0.85;
    double progressStart = 128, progressLenth = 453;
    engine::Point arrowPos;
    bool isDuckPierce = false;
    bool boyIsLost = false;
    int touchManCount = 0;

private:
    // The arrow let go: a jab at the rump while the window is open launches the duck.
    bool dropArrow();
    void tapMan();
    // The third tap: he pedals himself out.
    void exhausted();
    void fly();
    void overtake();
    void crossLine();
    void rivalWins();
    void updateMarkers();
};

}  // namespace mipo
