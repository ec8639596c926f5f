#pragma once
#include "engine/display/Quad.h"
#include "game/LevelRef.h"

namespace mipo {

// Level 12: an arcade. The goddess wants a doll from the claw machine, but
// the dolls inside keep dodging the claw. Shaking the device makes them dizzy
// and still, and then the claw catches all three; grabbing at a dodging doll
// misses, and asking the goddess lets the rich rival buy her the machine.
class GameScenePrizeClaw : public LevelRef {
    MIPO_CLASS(GameScenePrizeClaw)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        CASH_REGISTER = 1,
        GLOW = 2,
        CAUGHT = 3,
        NEIGH = 4,
        CAW = 5,
        GLOW_UNUSED = 6,  // in the table, not played
        CLAW_ARM = 7,
        SNIGGER = 8,
        CRY = 9,
    };

    // Close-up frames (from 1) at which a grab's claw closes: the misses, then
    // the catches. The bird's catch closes 21 frames before the clip's end.
    static constexpr int ALPACA_MISS = 96;
    static constexpr int TORTOISE_MISS = 200;
    static constexpr int BIRD_MISS = 306;
    static constexpr int ALPACA_CATCH = 403;
    static constexpr int TORTOISE_CATCH = 503;
    static constexpr int BIRD_CATCH_FROM_END = 21;

    GameScenePrizeClaw();
    void onInit() override;
    void onLeftRightShaking() override;

private:
    void openCloseUp();
    void askGoddess();
    // A grab at a dodging doll: the claw misses and the stand shows how.
    void over(const std::string& closeUpLabel, const std::string& standLabel, const std::string& caption, int frame);
    // A grab at a dizzy doll, one at a time: the claw drops it down the prize
    // chute and `caught` records it.
    void grab(const std::string& closeUpLabel, int frame, const engine::DisplayObjectPtr& doll, bool& caught);
    void allCaught();
    // Puts the veil into the scene at `index`, just below the close-up.
    void addQuad(int index);
    // Appends to r: the veil and the close-up fade out, then the close-up is hidden.
    Route& fadeCloseUp(Route& r);
    // A speech bubble whose box has its top left where `topLeft` puts it, given the box's size.
    void say(const std::string& color, const std::string& text, double size,
             const std::function<engine::Point(double w, double h)>& topLeft);

    std::shared_ptr<engine::Sprite> _game;
    engine::MovieClipPtr prizeClaw, prizeClawStand, yangwei, yubing, tumbo, boss;
    engine::DisplayObjectPtr alpaca1, bird1, tortoise1, alpaca, bird, tortoise;
    std::shared_ptr<engine::Quad> quad;
    engine::MovieClipPtr bubble;  // the speech bubble on show
    bool _isYao = false;          // a grab has begun: shakes change nothing from then on
    bool _isAction = false;       // a catch is under way: taps on dizzy dolls wait for it
    bool _isCA = false, _isCB = false, _isCT = false;
};

}  // namespace mipo
