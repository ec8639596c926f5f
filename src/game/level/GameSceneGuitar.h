#pragma once
#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 13: a street corner. The hero serenades the goddess and plays badly.
// An upward swipe on the cat poster turns it into a rock-and-roll cat whose
// guitar, dragged onto the hero, makes him play well; tapping the hero or the
// busker ends badly.
class GameSceneGuitar : public LevelRef {
    MIPO_CLASS(GameSceneGuitar)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        BUSKER_SONG = 1,
        ROCK_CAT = 2,
        BAD_GUITAR = 3,
        CHEERS = 4,
        VICTORY = 5,
        CRY = 6,
        SLAP = 7,
        BUSKER_ANGRY = 8,
        GLOW = 9,
    };
    // A swipe must go further up than this (net, in scene units) to turn the poster.
    static constexpr double SWIPE_LENGTH = 200;

    GameSceneGuitar();
    void onInit() override;

    void onTouch(engine::TouchEvent& e);
    void laoWangSingSong();
    void win();

    const std::string& posterState() const { return maowangState; }
    double swipeLength() const { return mwMoveLength; }

private:
    void playBadly();
    void buskerSings();
    void showRockCat();
    void dropGuitar();
    // The common anger mark added to the scene at (x, y).
    engine::MovieClipPtr angerMark(double x, double y, double rotation = 0);

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, boy, laowang, girl, maowang;
    std::shared_ptr<engine::Image> mai, jita;
    std::shared_ptr<engine::Sprite> maskRect;
    engine::MovieClipPtr girlAnger, buskerAnger, bubble, colorRed;
    std::shared_ptr<engine::Image> glow;

    engine::Point boyMovePos, jitaPos;
    double mwMoveLength = 0;
    std::string maowangState = "normal";
    int songId = -1;
};

}  // namespace mipo
