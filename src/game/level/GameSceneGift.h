#pragma once
#include "game/LevelRef.h"

namespace mipo {

// Level 10: the hero brings a gift to the girls' dormitory, the goddess looks
// down from the second floor and the matron guards the door. The balloon
// dragged onto the hero floats the gift up to her window and bursts against
// the rich boy's plane; tapping the boy, the door or the dog ends badly.
class GameSceneGift : public LevelRef {
    MIPO_CLASS(GameSceneGift)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SLAP = 1,
        THROW = 2,
        CRY = 3,
        BARK = 4,
        CRASH = 5,
        BURST = 6,
        LAUGH = 7,
    };

    // Balloon frames (from 1) of its "fly": the burst, the plane hit, the gift in her hands.
    static constexpr int BALL_BURST = 64;
    static constexpr int BALL_HIT_PLANE = 75;
    static constexpr int BALL_GIVEN = 110;
    // The plane's "fly" frame (from 1) where the ring box leaves it.
    static constexpr int PLANE_THROW = 120;
    // The hero's frame index (from 0) with the gift gone.
    static constexpr int HERO_NO_GIFT = 94;

    GameSceneGift();
    void onInit() override;

private:
    void floatGift();
    void richBoy();
    void knockAtDoor();
    void dogCourier();
    // A speech bubble added to the scene with its centre at (x, y).
    engine::MovieClipPtr say(const std::string& color, const std::string& text, double size, double x, double y);

    engine::MovieClipPtr bg, tumbo, boy, girl, woman, door, dog, ball, plane;
    engine::MovieClipPtr bubble;  // the speech bubble on show
    engine::Point ballHome;
};

}  // namespace mipo
