#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 3: the school staircase. The goddess has just mopped the floor at its
// foot and the hero sets off down the stairs two seconds in. Dropped on the
// handrail he slides down it and lands on the newel post without touching the
// floor; a tap on the rival or the bucket, or nothing at all, ends badly when
// the walk reaches the stretch that reads it.
class GameSceneOnDuty : public LevelRef {
    MIPO_CLASS(GameSceneOnDuty)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SHOW_OFF = 1,
        SLIDE = 2,
        FOOTSTEPS = 3,
        HUMPH = 4,
        SLAP = 5,
        FALL = 6,  // in the table, not played here
        BUCKET_FALLS = 7,
        GIRL_LAUGHS = 8,
        CRY = 9,
    };

    GameSceneOnDuty();
    void onInit() override;

    // The walk countdown, then the walk with its three outcomes.
    void gameStar();
    // Whether a hero released at (x, y) lies on the handrail: strictly between
    // 90 and 30 units left of his start, and 20 above to 30 below it.
    bool onHandrail(double x, double y) const;

    // Flags of the taps: one tap on the rival or the bucket is recorded
    // (the level kit's isOver marks that one was taken).
    bool isTouchYW = false;
    bool isTouchTong = false;
    // The hero is being dragged, or lies on the handrail.
    bool isMove = false;
    engine::Point tbPoint;

private:
    void onDrop();
    void slideDown();
    void tripped();
    void bucketFalls();
    void trampled();
    // The hero back at his start point, playing `label` from there.
    void restartHero(const std::string& label, bool loop);
    // An image of the common bundle at a point of the scene, ready to add on top of the level.
    std::shared_ptr<engine::Image> overlayAt(const std::string& name, double sceneX, double sceneY);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr tumbo, girl, yangwei, tong, shui;
    std::shared_ptr<engine::Image> saoba;
    std::shared_ptr<engine::Image> palm, manDie;  // the slap of the do-nothing route
};

}  // namespace mipo
