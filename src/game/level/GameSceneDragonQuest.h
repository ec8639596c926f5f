#pragma once
#include <string>
#include <vector>

#include "game/LevelRef.h"

namespace mipo {

// Level 4: a castle courtyard in the style of an old platform game. The hero
// walks and jumps on the key pad, but cannot beat the dragon that paces in
// front of the caged goddess: its touch and its fireballs kill him, and the
// question box feeds it a mushroom that makes it grow. Handing the axe to the
// goddess while the dragon rests at the right end of its beat wins.
class GameSceneDragonQuest : public LevelRef {
    MIPO_CLASS(GameSceneDragonQuest)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        FIREBALL = 1,
        FIRE = 2,
        GIRL_SHOUT = 3,
        CHOP = 4,
        BUMP = 5,
        MUSHROOM_OUT = 6,
        GROW = 7,
        DIE = 8,
        JUMP = 9,
    };

    // The dragon's beat and the hero's moves, in scene units per frame.
    static constexpr double TURN_X = 286, REST_X = 365, REST_S = 1.2;
    static constexpr double BOX_MIN_X = 165, BOX_MAX_X = 245, BOX_OPEN_X = 180, BOX_LEFT_X = 175;
    static constexpr double JUMP_UP = 190, JUMP_UP_FROM_BOX = 120;

    GameSceneDragonQuest();
    void onInit() override;
    void onFrame() override;

    // The key pad's callback.
    void onPress(const std::string& key);

    void girlAttck();
    void showMushrooms();
    void manDie();
    void monsterFireBallAttck();
    // Whether obj overlaps the hero's body: a strip of his full height
    // inside his bounds, wider while he is in the air.
    bool isHitMan(engine::DisplayObject* obj) const;
    void clearFireBall(const std::vector<std::shared_ptr<engine::Image>>& list);
    // Whether the axe may be picked up, and the drop of the axe.
    bool canGrabAxe() const;
    bool dropAxe();

    // State of play (the tests read it).
    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, monster, girl, box;
    std::shared_ptr<engine::Image> mushrooms, axe;
    bool monsterAttck = false;
    std::string monsterDir = "left";
    double monsterSpeed = 0.8;
    bool monsterBig = false;
    bool isJump = false, isDown = false;
    double manSpeed = 1.5;
    std::string manDir;
    double groundY = 0;
    bool boxIsOpen = false;
    int curFrame = 0;
    double fireBallTimer = 5;
    std::vector<std::shared_ptr<engine::Image>> fireBallList;
    double fireBallSpeed = 3;
    bool girlGetAxe = false;
    bool manInBox = false;
    bool monsterRest = false;
    engine::Point axeParam;

private:
    // The hero is back on his feet: standing, or walking on if a direction is held.
    void land();
    // Drops from where he is to the ground over s seconds.
    void fallToGround(double s);
    void moveDragon();
    void moveFireBalls();
    // A puff of smoke where a fireball burnt out.
    void puff(double x, double y);

    engine::MovieClipPtr bubble;  // the dragon's thanks
};

}  // namespace mipo
