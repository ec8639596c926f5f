#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 11: the goddess and the rich rival on a double swing in the park.
// The stone set under the rival's seat and the screw over his head loosened
// drops him onto it; loosening a big screw of the frame, the screw over the
// goddess, or sending the hero to push the rival ends badly.
class GameSceneSwing : public LevelRef {
    MIPO_CLASS(GameSceneSwing)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SNIGGER = 1,
        CRY = 2,
        SLAP = 3,
        COLLAPSE = 4,
        STARTLED = 5,
        ROPE_SNAPS = 6,
        EXPLOSION = 7,  // in the table, not played
        JUMP = 8,
        SCREAM = 9,
        BANG = 10,
    };

    // Frames of the rival's "yao" (from 1): the swing back from its peak, the
    // whoosh past the middle and the kick.
    static constexpr int YAO_PEAK = 58;
    static constexpr int YAO_WHOOSH = 74;
    static constexpr int YAO_KICK = 105;

    GameSceneSwing();
    void onInit() override;

    // The collapse of the frame after the big screw `name` ("luo1" or "luo2") dropped.
    void publicOver(const std::string& name);

private:
    // The stone released: kept under the rival's seat when it lies in the
    // window just below it, else sent home.
    bool dropStone();
    void dropRival();
    void loosenBigScrew(const engine::MovieClipPtr& screw, const std::string& name);
    void dropGoddess();
    void pushRival();
    // Plays a label once and stops on its last frame.
    static void playOnce(const engine::MovieClipPtr& mc, const std::string& label);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, yangwei, jiazi, qiuqian1, qiuqian2;
    engine::MovieClipPtr bigLS1, bigLS2, smalLS1, smalLS3;
    std::shared_ptr<engine::Image> smalLS2, smalLS4;
    std::shared_ptr<engine::Image> shitou, cao, xiaoguo2, d1, d2, top, sm;
    std::shared_ptr<engine::Image> palm, flyingHero;  // the slapped hero on show
    engine::MovieClipPtr boom;
    engine::Point tbPoint, stPoint;
    engine::Point stSpot;  // where the stone sits under the rival once placed
    int stIndex = 0;
    bool isHere = false;  // the stone has been dropped under the rival; never cleared
};

}  // namespace mipo
