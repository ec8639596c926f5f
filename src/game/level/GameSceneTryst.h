#pragma once
#include "game/LevelRef.h"
#include "engine/input/Touch.h"

namespace mipo {

// Level 17: under the goddess's balcony at night. Pulling her hair down to
// its full length and letting go gives the hero a rope to climb up to her;
// the ladder breaks under him, the servant at the door sends him flying, and
// the wind drops the flowerpot from the sill onto his head.
class GameSceneTryst : public LevelRef {
    MIPO_CLASS(GameSceneTryst)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SCREAM = 1,
        WIND = 2,
        DOOR_OPEN = 3,
        KNOCKING = 4,
        LADDER_BREAKS = 5,
        SLY_LAUGH = 6,
        BLOWN_KISS = 7,
        SHATTER = 8,
        CRYING = 9,
        THROWN_DOWN = 10,
        GLOW = 11,
        DOOR_SLAM = 12,
        SURPRISE = 13,
    };

    // Hair frames (from 0) of its shortest length and of the four pull steps.
    static constexpr int HAIR_FRAMES[5] = {0, 13, 22, 40, 57};
    // The pull step a finger d units below the hair's bottom gives at step n:
    // 0 to 4, or another value that changes nothing.
    static int pullStep(double d, int n);

    GameSceneTryst();
    void onInit() override;

    int hairStep() const { return indantceNum; }

private:
    void onTouch(const engine::TouchEvent& e);
    void grabHair();
    // Sets the hair's length for a finger at stage height globalY; false when the step stays as it is.
    bool pullHair(double globalY);
    void releaseHair();
    void ladder();
    void door();
    void flowerpot();
    void climbHair();

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, hua, feng, toufa, tizi, men;
    std::shared_ptr<engine::Image> lan, love, han;
    engine::MovieClipPtr bubble;  // the servant's threat on show
    bool isTouchTF = false;       // the hair is being pulled
    engine::Point tbPoint;        // the hero's ground position
    engine::Point tfPoint;        // the hair's bottom when it was grabbed
    int indantceNum = 0;          // the hair's length step, 0 to 4
    std::vector<unsigned> windBack;  // pending steps of a released hair winding back
};

}  // namespace mipo
