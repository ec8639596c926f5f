#pragma once
#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 9: the cinema lobby. Whatever film is chosen, the couple buys tickets,
// goes in and comes out three seconds later; only a romance pleases the
// goddess, and the only romance is the one the player pastes together from
// the two cut-out figures on the middle poster.
class GameSceneCinema : public LevelRef {
    MIPO_CLASS(GameSceneCinema)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        ROMANCE_SHOWS = 1,
        WOW = 2,
        POSTER_TAP = 3,
        HORROR_FILM = 4,
        KUNGFU_FILM = 5,
        SNORING = 6,
        CRY = 7,
        SLAP = 8,
        GIRL_HITS = 9,
        GIGGLE = 10,
        FOOTSTEPS = 11,
    };
    // The film chosen (lookMovieType).
    enum Film : int { NONE = 0, HORROR = 1, DOCUMENTARY = 2, KUNGFU = 3, ROMANCE = 4 };

    GameSceneCinema();
    void onInit() override;

    void onTouch(engine::TouchEvent& e);
    void buyTicket();
    void goToProjectionRoom();
    void comeOut();
    void changePic();

    int film() const { return lookMovieType; }
    bool girlPlaced() const { return isSetGirl; }
    bool boyPlaced() const { return isSetBoy; }
    bool posterTurning() const { return isChange; }

private:
    // Where a cut-out figure stood at the start, and at which depth.
    struct Home {
        double x = 0, y = 0;
        int index = 0;
    };
    void touchEnded(const std::string& name);
    // A cut-out figure let go: pasted on the middle poster when `accepted` and
    // it lies on the poster's lower-right quarter; else a tap chooses `tapFilm`.
    // Answers whether it was pasted.
    bool dropFigure(DisplayObject* figure, const Home& home, bool accepted, Film tapFilm);
    void sendHome(DisplayObject* figure, const Home& home);
    void horrorEnding();
    void documentaryEnding();
    void kungfuEnding();
    void romanceEnding();
    // An orange speech bubble added to the scene with its centre at (x, y).
    void say(const std::string& text, double x, double y);
    void dropBubble();

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, girl, door, laowang, pic2, pic_girl;
    std::shared_ptr<engine::Image> pic1, pic3, pic_boy, piao;
    engine::MovieClipPtr bubble;  // the speech bubble on show

    std::string beganTouchName;
    int lookMovieType = NONE;
    Home girlHome, boyHome;  // picListParam
    bool isSetGirl = false;
    bool isSetBoy = false;
    bool isChange = false;
};

}  // namespace mipo
