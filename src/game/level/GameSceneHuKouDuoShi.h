#pragma once
#include <string>
#include <vector>

#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 15: a conveyor-belt sushi bar. The hero and the goddess sit at the
// downstream end; a huge glutton upstream eats every plate before it reaches
// them. Flicking the belt to the left reverses it, and a fresh row of plates
// comes straight to the two of them. Waiting out a lap of the belt, reaching
// for a plate, or feeding the glutton mustard ends badly.
class GameSceneHuKouDuoShi : public LevelRef {
    MIPO_CLASS(GameSceneHuKouDuoShi)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        DOOR = 1,
        EAT = 2,
        SLY_LAUGH = 3,
        WOMAN_LAUGH = 4,
        HMPH = 5,
        SLAP = 6,
        HERO_STRUCK = 7,
        EAT_MUSTARD = 8,
        FIRE = 9,
        PRANKED = 10,  // in the table, not played
        CRY_OUT = 11,
    };

    // Plate rows and belt geometry, in scene units.
    static constexpr int ROW = 7;
    static constexpr double ROW_START = -420, ROW_END = 420, ROW_STEP = 120, PLATE_Y = 95;
    static constexpr double NEAR_GLUTTON = 60, AT_GLUTTON = 5, AT_HERO = 20;
    // A touch on the belt flicks it when one of its steps goes this far left.
    static constexpr double FLICK_STEP = 5;

    GameSceneHuKouDuoShi();
    void onInit() override;
    void onFrame() override;

    // Fills a row with ROW plates from startX, spaced against the belt's direction.
    void dealWithSushi(std::vector<engine::MovieClipPtr>& row, double startX = ROW_START);
    void randomSushi(const engine::MovieClipPtr& plate);

    // State of play (the tests read it).
    std::shared_ptr<engine::Sprite> _game;
    engine::MovieClipPtr mipo, bing, luyiba, cg;
    std::shared_ptr<engine::Image> mustard, mustardS, belt;
    std::vector<engine::MovieClipPtr> sArr, sushiReScaleArr;
    double moveJuLi = 1;
    bool _isSushiMove = true;
    int eatNum = 0;
    bool _iseat = false;
    bool _isPaly = true;
    bool _cheakMustard = false;
    engine::MovieClipPtr stringT;
    double distanceX = 0;
    bool started = false;  // the cut-scene is over and input is live

private:
    void cutSceneOver();
    void onTouch(engine::TouchEvent& e);
    void beltRules(std::size_t k);
    void flicked();
    void snatched();
    void waitedTooLong();
    void flattened();
    void mustardRoute();
    // The hero knocked away from his seat; `palm` shows the goddess's hand.
    void knockAway(bool palm, const std::string& caption);
    // A speech bubble with its middle at (x, y), its tail to the right.
    engine::MovieClipPtr say(const std::string& color, const std::string& text, double x, double y);

    std::shared_ptr<engine::Image> cover;  // the green cover behind the cut-scene
    engine::MovieClipPtr bubble;           // the speech bubble on show
};

}  // namespace mipo
