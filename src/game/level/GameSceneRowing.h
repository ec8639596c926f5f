#pragma once
#include "game/LevelRef.h"
#include "game/level/kit/FingerTracker.h"

namespace mipo {

// Level 6: the hero rows the goddess across a lake. Five seconds in, the boat
// springs three leaks and fills with water; holding three fingers down at once
// (one on each leak) for a second stops them. Tapping the lake while rowing
// wakes a sea dragon; too few fingers ten seconds after the boat is full sinks it.
class GameSceneRowing : public LevelRef {
    MIPO_CLASS(GameSceneRowing)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SPRAY = 1,
        ROWING = 2,
        SINKING = 3,
        SNIGGER = 4,
        FALL_IN = 5,
        CRY = 6,
        CRY_COMMON = 7,  // in the table, not played
    };

    GameSceneRowing();
    void onInit() override;

    // The timeline from the start: rowing, the leaks one by one, the pressing phase, the sink check.
    void starEvent();

private:
    void onTouch(const engine::TouchEvent& e);
    // Plugs ("display") or releases (any other state) the leak under a finger.
    void setDisplay(const FingerTracker::Finger& f, const std::string& state);
    // Three fingers down: the spray stops, and a second later three still down wins.
    void numEvent();
    void plugged();
    void seaDragon();
    void sink();
    // The leak (0 to 2) under a finger, or -1: the one it went down on, or a
    // plugged one (hidden, so it takes no touch) whose place it went down in.
    int leakOf(const FingerTracker::Finger& f) const;
    // Tweens a figure to its place at the start moved by (dx, dy), turned by `degrees`.
    void moveFromHome(const engine::MovieClipPtr& mc, double dx, double dy, double degrees, double time);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, dragon, jiang, water, shuibo, ship, p1, p2, p3;
    std::shared_ptr<engine::Image> haishui;
    FingerTracker touchesList;
    bool isPressing = false;  // the boat is full: the finger tracker is live
    unsigned s1 = 0, s2 = 0, s3 = 0;  // pending re-show timers of the leaks
    int penshui = -1;                 // the spray sound playing
    int huaquan = -1;                 // the rowing sound playing
    std::map<const engine::DisplayObject*, engine::Point> home;
};

}  // namespace mipo
