#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 16: the hero and the goddess meet a bear in a forest clearing. Knocking
// down the beehive and then diving into the lake within 2 s leaves the bear to
// the swarm; poking the bear, playing dead or staying dry after the hive fell
// ends badly.
class GameSceneBear : public LevelRef {
    MIPO_CLASS(GameSceneBear)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        BLOWS = 1,
        FALL_IN_WATER = 2,  // in the table, not played
        CRY = 3,            // in the table, not played
        SCREAM = 4,
        RELIEF = 5,
        STENCH = 6,
        SWARM = 7,
        HOWL = 8,
        SPLASH = 9,
    };

    // Hero clip frame (from 1) inside "tiaojinqu" where the pair peek out of
    // the lake; bear clip frame (from 1) inside "lasi" where it gets up and leaves.
    static constexpr int TBF_peek = 134;
    static constexpr int XF_leave = 98;
    // How long the lake is live after the hive fell.
    static constexpr double LAKE_WINDOW = 2;

    GameSceneBear();
    void onInit() override;

private:
    void mauled();
    void playDead();
    void knockHive();
    void stung();
    void hideInLake();

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, xiong, bee, bee2, bee3, fengwo, dadou, qiwei, fm1, fm2;
    std::shared_ptr<engine::Image> shi, hu;
    bool isFW = false;            // the hive has fallen: the lake is live
    int beeDrops = 0;             // how many times the bees came down 100 units
    double beeY[3] = {0, 0, 0};   // the bees' heights at the start
    std::vector<RoutePtr> stings; // the pending 2 s stings, one per hive tap
    engine::MovieClipPtr bubble;  // the speech bubble on show
    int swarmSound = -1;
};

}  // namespace mipo
