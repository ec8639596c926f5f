#pragma once
#include <array>

#include "game/LevelRef.h"
#include "game/level/kit/FrameCountdown.h"
#include "game/level/kit/SequenceRecall.h"

namespace engine {
class TextField;
class TouchEvent;
}  // namespace engine

namespace mipo {

// Level 21: the hero and the goddess ride a big wheel that a gang has wired to
// a bomb. The eight cabins light up one by one in a random order; tapping them
// back in that order before the countdown ends wins, a wrong cabin or the end
// of the countdown sets the bomb off.
class GameSceneSkyWheel : public LevelRef {
    MIPO_CLASS(GameSceneSkyWheel)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SHOW_COLOR = 1,
        TICK = 2,
        ANGRY = 3,
        VICTORY = 4,
        GANG_LAUGH = 5,
        EXPLOSION = 6,
        ROTATION = 7,
    };
    static constexpr int CABINS = 8;
    static constexpr int COUNTDOWN_SECONDS = 60;
    // Seconds from the start of the showing until the last cabin goes dark.
    static constexpr double SHOW_TIME = CABINS + 0.3;

    GameSceneSkyWheel();
    void onInit() override;
    void onFrame() override;

    void onTouch(engine::TouchEvent& e);
    // Turns the wheel by `radius` degrees over radius / 45 × 2 seconds.
    void wheelRotate(double radius = 45);

    // The order to remember, as cabin numbers 1 to 8.
    const std::vector<int>& order() const { return randomNum; }
    // The cabin clip numbered n (1 to 8), or null.
    engine::MovieClipPtr cabin(int n) const;
    bool started() const { return isStart; }
    bool rotating() const { return isRotate; }
    int tappedRight() const { return static_cast<int>(recall.progress()); }
    int countedFrames() const { return countdown.frames(); }

    // Draws a permutation of 1..count: each pick takes the index
    // round(r × (remaining − 1)) with r uniform in [0, 1).
    static std::vector<int> drawOrder(int count, const std::function<double()>& random01);
    // The cabin number a touched part's name stands for ("b3" → 3), or 0.
    static int cabinNumber(const std::string& name);

private:
    void start();
    void showColor();
    void lightCabin(int n, bool lit);
    void tapCabin(int num);
    void showAllColor();
    void bingo();
    // The explosion and the gang's laugh, appended to a route that has begun.
    void boom(Route& r);
    // A blue bubble beside the gang member, where the level's speech goes.
    engine::MovieClipPtr say(const std::string& text, const engine::MovieClipPtr& speaker, double width = 0);
    void dropBubble();

    std::shared_ptr<engine::Sprite> spr_game, boxList;
    engine::MovieClipPtr fff1, fff2, haha, man, girl;
    std::shared_ptr<engine::Image> zhadan, zhijia;
    std::shared_ptr<engine::TextField> timeLabel;
    struct Box {
        int num;
        engine::MovieClipPtr obj;
    };
    std::vector<Box> boxListArr;
    std::vector<int> randomNum;
    SequenceRecall recall;
    FrameCountdown countdown{COUNTDOWN_SECONDS};
    bool isStart = false;
    bool isRotate = false;
    engine::MovieClipPtr bubble, blast;  // the speech bubble and the explosion on show
    double firstBubbleWidth = 0;
};

}  // namespace mipo
