#pragma once
#include <map>
#include <vector>

#include "game/LevelRef.h"

namespace engine {
class TouchEvent;
}

namespace mipo {

// Level 24: fireworks night by the river. The two outer rockets dragged onto
// the middle one merge into one big firework; lit, it fills the sky with a
// heart and the goddess falls for the hero. A single rocket lit on its own
// flies up, turns round and comes down on the hero's behind.
class GameSceneFireworksRain : public LevelRef {
    MIPO_CLASS(GameSceneFireworksRain)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        GLOW = 1,
        FIREWORKS = 2,
        FLYING = 3,
        EXPLODE = 4,
        CRY = 5,
        VICTORY = 6,
    };

    // A drop that ends this close to the rocket's own place is a tap.
    static constexpr double TAP_DISTANCE = 15;

    GameSceneFireworksRain();
    void onInit() override;

    void onTouch(engine::TouchEvent& e);
    // Records an outer rocket joined to the middle one; two joined merge into the big firework.
    void setFF(const std::string& ffName);
    void removeSetFF(const std::string& ffName);
    // The hero walks up to a firework, lights it and backs away.
    void manIgnition(const std::string& ffName);
    // The rocket comes down on the hero.
    void boom();

private:
    struct FFParam {
        double x = 0, y = 0;
        int childIndex = 0;
    };
    engine::MovieClipPtr rocket(const std::string& name) const;
    void dropRocket(const std::string& name);
    void showBigFF();

    std::shared_ptr<engine::Sprite> spr_game;
    engine::MovieClipPtr man, girl, ff1, ff2, ff3, bigFF, ffBg;
    std::map<std::string, FFParam> ffListParam;
    std::vector<std::string> setFFList;
    bool isShowBigFF = false;
    std::string beganTouchName;
    // The finger that holds the current touch; the others are ignored until it lifts.
    int beganTouchId = -1;
};

}  // namespace mipo
