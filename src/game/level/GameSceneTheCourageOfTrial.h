#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 22: a bungee jump over a crocodile pool. The hero trembles at the
// end of the platform with the rope on his ankles, the goddess watches from
// the rock opposite and the crocodile waits below. Water weed dragged onto
// the hero disguises him: he jumps and the crocodile swims off; cheering him
// on undisguised, teasing the crocodile or untying the rope ends badly.
class GameSceneTheCourageOfTrial : public LevelRef {
    MIPO_CLASS(GameSceneTheCourageOfTrial)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SCREAM = 1,
        ROPE = 2,
        CRY = 3,
        EATEN = 4,
        CRY_AGAIN = 5,  // in the table, not played
        SLY_LAUGH = 6,
    };

    // Hero frame constants: the dangling loop of the undisguised jump runs
    // from frame winF - 1 (counted from 1) back to index winF - 31; the
    // bounce of the disguised jump from over1F - 1 back to index over1F - 31;
    // the goddess is shocked at frame over1F + 10 of the fall.
    static constexpr int winF = 81;
    static constexpr int over1F = 131;

    GameSceneTheCourageOfTrial();
    void onInit() override;

private:
    void disguisedJump();
    void cheeredJump();
    void coward();
    void ropeLoose();
    // A speech bubble added to the scene; topLeft answers, for the bubble's
    // width and height, where the top left corner of its bounds goes.
    engine::MovieClipPtr say(const std::string& color, const std::string& text, double size,
                             const std::function<engine::Point(double, double)>& topLeft);
    void dropBubble();
    // Where a bubble beside the goddess starts: left of her, above her head.
    double besideGoddessX(double bubbleWidth) const;

    std::shared_ptr<engine::Sprite> ggame;
    engine::MovieClipPtr mipo, yubing, eyu, rode;
    std::shared_ptr<engine::Image> cao;
    engine::MovieClipPtr bubble;  // the speech bubble on show
};

}  // namespace mipo
