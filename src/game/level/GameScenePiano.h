#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 14: a recital. The hero sits at a grand piano before an audience and
// the goddess, and cannot play a note. Two taps on his trouser pocket start a
// recorded piece on his phone and he mimes to it until the applause; the lid,
// the keys or a third tap on the pocket end badly.
class GameScenePiano : public LevelRef {
    MIPO_CLASS(GameScenePiano)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SLAP = 1,
        CRY = 2,
        SLY_LAUGH = 3,
        SCREAM = 4,
        RECORDING = 5,
        APPLAUSE = 6,
        NOISE = 7,
        LID_CRY = 8,
        BANG = 9,
        BOO = 10,
    };

    // How long the recording plays before the audience cheers.
    static constexpr double RECITAL_S = 10;
    // The hero's frame (from 0) where he glances at his pocket.
    static constexpr int TBF_PEEK = 130;
    // Where the slap lands and the knocked-down hero starts, in scene units.
    static constexpr double PALM_X = 130, PALM_Y = 360, FLY_X = 180, FLY_Y = 360;

    GameScenePiano();
    void onInit() override;

    int pocketTaps() const { return click; }

private:
    void lidFalls();
    void noise();
    void tapPocket();
    void recital();
    void stopRecording();
    // The scene point (x, y) in the level's own coordinates.
    engine::Point onLevel(double x, double y) const;

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, gai, people, zaoyin, yinfu, fuhao, huanhu, dowm, piao;
    std::shared_ptr<engine::Image> han, gunzi, gangqin, jianpan, kuzi;
    std::shared_ptr<engine::Image> palm, manDie;
    int click = 0;
    int music = 0;
    int noiseId = 0;
    std::weak_ptr<Route> waiting;  // the recording's wait for the applause
};

}  // namespace mipo
