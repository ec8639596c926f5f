/*
 * Turns touches on three rockets into drags, joins and taps, and lets the lit firework's own clip
 * decide the ending. onTouch follows one finger and hands a finished touch to dropRocket, which
 * joins the rocket, sends it home or has it lit. Two joined rockets make setFF call showBigFF, and
 * isShowBigFF then opens the big firework to taps. manIgnition hangs scripts on frames of the
 * clip, which lead to boom and a loss for a single rocket, or to the win for the big one.
 */
#include "game/level/GameSceneFireworksRain.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "log.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneFireworksRain";

// One row for each firework that can be lit. manIgnition finds the row by comparing name with the
// touched part's name, so the two must match.
struct Ignition {
    const char* name;
    double x, y;   // where the hero stops to light it
    int whistle;   // frames (from 1) of the firework's "fire"
    int impact;    // the rocket lands on the hero (0 for the big firework)
};
constexpr Ignition IGNITIONS[] = {
    {"ff1", 378, 640, 46, 105},
    {"ff2", 427, 660, 44, 95},
    {"ff3", 483, 633, 42, 106},
    {"bigFF", 450, 646, 39, 0},
};
// Frames (from 1) of the big firework's "fire": the display, the goddess won over, the end.
constexpr int BIG_DISPLAY = 103;
constexpr int BIG_LOVE = 209;
constexpr int BIG_END = 249;
}  // namespace

GameSceneFireworksRain::GameSceneFireworksRain() : LevelRef(TAG, levelAssets(TAG, {"flying", "fireworks"})) {}

void GameSceneFireworksRain::onInit() {
    setFFList.clear();
    isShowBigFF = false;
    beganTouchName.clear();
    beganTouchId = -1;

    spr_game = createSprite("spr_game");
    if (!spr_game) return;
    addChild(spr_game);
    engine::Rect b = spr_game->boundsIn(spr_game.get());
    // The pivot goes to the middle of the scene's own bounds before align places it: bounds
    // starting at -20 with width 640 give a pivot of 300.
    spr_game->setPivotX(b.x + b.width / 2);
    spr_game->setPivotY(b.y + b.height / 2);
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0, 0.0);

    if (!bindParts(spr_game.get(), {{"man", man}, {"girl", girl}, {"fireflower", ffBg}, {"ff1", ff1}, {"ff2", ff2},
                                    {"ff3", ff3}, {"bigFF", bigFF}}))
        return;
    for (auto& mc : {man, girl, ffBg}) mc->gotoAndPlay("normal");
    for (auto& mc : {ff1, ff2, ff3, bigFF}) mc->gotoAndStop("normal");
    bigFF->setVisible(false);

    // Home places and depths are stored before the touch listener exists, since the first touch on
    // a rocket already changes its depth.
    ffListParam.clear();
    for (const char* name : {"ff1", "ff2", "ff3"}) {
        auto r = rocket(name);
        ffListParam[name] = {r->x(), r->y(), getZIndex(r.get())};
    }
    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

// Returns null for any other name, "bigFF" included, so callers also use it to ask whether a name
// is a rocket.
engine::MovieClipPtr GameSceneFireworksRain::rocket(const std::string& name) const {
    if (name == "ff1") return ff1;
    if (name == "ff2") return ff2;
    if (name == "ff3") return ff3;
    return nullptr;
}

// One finger drives the level at a time: a second finger that goes down while
// the first still holds a rocket is ignored, so no rocket is left stranded.
void GameSceneFireworksRain::onTouch(engine::TouchEvent& e) {
    for (const engine::Touch& t : e.getTouches(this)) {
        // Tested inside the loop, so once the level is over the remaining touches of the same
        // event are dropped too.
        if (isOver) return;
        std::string name = tapName(t.target.lock().get());
        switch (t.phase) {
        case engine::TouchPhase::Began:
            if (beganTouchId >= 0) break;
            beganTouchId = t.id;
            beganTouchName = name;
            // A rocket picked up is drawn at the hero's depth, over him.
            if (auto r = rocket(name)) setZIndex(r.get(), getZIndex(man.get()));
            break;
        case engine::TouchPhase::Moved:
            if (t.id != beganTouchId) break;
            if (auto r = rocket(name)) {
                // Measured in the scene's space, so the rocket keeps up with the finger even if
                // the scene is scaled.
                engine::Point d = t.movement(spr_game.get());
                r->setPosition(r->x() + d.x, r->y() + d.y);
            }
            break;
        case engine::TouchPhase::Ended: {
            if (t.id != beganTouchId) break;
            std::string began = beganTouchName;
            // The hold is released before the names are compared, so a touch that ends on another
            // part still frees the level for the next finger.
            beganTouchId = -1;
            beganTouchName.clear();
            if (name != began) break;
            if (rocket(name)) dropRocket(name);
            else if (name == "bigFF" && isShowBigFF) manIgnition("bigFF");
            break;
        }
        default:
            break;
        }
    }
}

// An outer rocket let go over the middle one snaps beside it and joins it;
// anywhere else every rocket goes home, and one let go near home was tapped.
void GameSceneFireworksRain::dropRocket(const std::string& name) {
    auto r = rocket(name);
    // onTouch passes only names that rocket() knows, so this finds an entry stored by onInit and
    // never adds a blank one.
    const FFParam& home = ffListParam[name];
    setZIndex(r.get(), home.childIndex);
    if (name != "ff2" && hitObjects(r.get(), ff2.get())) {
        if (name == "ff1") r->setPosition(ff2->x() - 3, ff2->y() - 5);
        else r->setPosition(ff2->x() + 6, ff2->y() - 2);
        setFF(name);
        return;
    }
    // Measured before the rocket is sent home, or it would be zero. Let go 9 across and 12 down,
    // the distance is 15 and still counts as a tap; 12 and 12 give about 17, so the rocket just
    // goes home.
    double distance = std::hypot(r->x() - home.x, r->y() - home.y);
    r->setPosition(home.x, home.y);
    // A rocket that had joined and is then pulled away no longer counts towards the merge.
    if (name != "ff2") removeSetFF(name);
    log(TAG, name, "dropped at distance", distance);
    if (distance <= TAP_DISTANCE) manIgnition(name);
}

void GameSceneFireworksRain::setFF(const std::string& ffName) {
    // A joined rocket that is touched and let go in place comes through here again; the search
    // keeps it from counting twice. As dropRocket never passes "ff2", a size of 2 means both outer
    // rockets.
    if (std::find(setFFList.begin(), setFFList.end(), ffName) == setFFList.end()) setFFList.push_back(ffName);
    if (!isOver && setFFList.size() >= 2) showBigFF();
}

void GameSceneFireworksRain::removeSetFF(const std::string& ffName) {
    setFFList.erase(std::remove(setFFList.begin(), setFFList.end(), ffName), setFFList.end());
}

// The rockets vanish into the big firework in a pulse of light; it can be lit once the light has gone.
void GameSceneFireworksRain::showBigFF() {
    for (auto& r : {ff1, ff2, ff3}) r->setVisible(false);
    bigFF->setVisible(true);
    playEffect(GLOW);
    auto light = createCommonImg("light");
    if (!light) {
        // With no light to wait for, the big firework can be lit at once; otherwise that waits for
        // the three pulses, 0.9 s.
        isShowBigFF = true;
        return;
    }
    engine::Rect l = light->boundsIn(light.get());
    light->setPivotX(l.x + l.width / 2);
    light->setPivotY(l.y + l.height / 2);
    light->setPosition(bigFF->x() + 30, bigFF->y() - bigFF->height() / 2);
    light->setScale(0.6);
    // The light lies around the big firework and must not take its taps.
    light->setTouchable(false);
    spr_game->addChild(light);
    setZIndex(light.get(), getZIndex(bigFF.get()) - 1);
    route()
        .tween(light, 0.3, {{"scale", 0.8}})
        .tween(light, 0.3, {{"scale", 0.6}})
        .tween(light, 0.3, {{"scale", 0.8}, {"alpha", 0}})
        .then([this, light] {
            drop(light);
            isShowBigFF = true;
        });
}

void GameSceneFireworksRain::manIgnition(const std::string& ffName) {
    const Ignition* ig = nullptr;
    for (const auto& i : IGNITIONS)
        if (ffName == i.name) ig = &i;
    engine::MovieClipPtr fw = ffName == "bigFF" ? bigFF : rocket(ffName);
    if (!ig || !fw) return;
    // Copied before the route moves him, so the last tween brings him back to where he stood.
    engine::Point home{man->x(), man->y()};

    // The scripts are attached before "fire" is played below, so they are in place when the clip
    // reaches their frames.
    addScript(fw, ig->whistle, [this] { playEffect(FLYING); });
    if (fw == bigFF) {
        addScript(fw, BIG_DISPLAY, [this] { playEffect(FIREWORKS); });
        addScript(fw, BIG_LOVE, [this] {
            playEffect(VICTORY);
            girl->gotoAndPlay("love");
        });
        addScript(fw, BIG_END, [this] { route().wait(2).win("我就是我，是颜色不一样的烟火！"); });
    } else {
        addScript(fw, ig->impact, [this, ffName] {
            drop(rocket(ffName));
            boom();
        });
    }

    // This route only walks the hero: 0.8 s there, 1.4 s to light it, 0.8 s back, so the clip
    // starts at 2.2 s and he is home at 3 s. The ending comes from the frame scripts, so retiming
    // the walk shifts where he is when the rocket lands.
    beginRoute()
        .then([this] {
            man->gotoAndStop("normal");
            setRunAction(man, 0.2, 4);
        })
        .tween(man, 0.8, {{"x", ig->x}, {"y", ig->y}})
        .wait(1.4)
        .then([this, fw] {
            fw->gotoAndPlay("fire");
            setRunAction(man, 0.2, 4);
        })
        .tween(man, 0.8, {{"x", home.x}, {"y", home.y}})
        .then([this] { man->gotoAndPlay("normal"); });
}

void GameSceneFireworksRain::boom() {
    playEffect(EXPLODE);
    auto blast = createCommonMovieClip();
    if (blast) {
        // Centred on his body at the moment of impact, half his height above his own position.
        blast->setPosition(man->x(), man->y() - man->height() / 2);
        blast->setTouchable(false);
        spr_game->addChild(blast);
    }
    route()
        .wait(0.4)
        .then([this, blast] {
            drop(blast);
            man->gotoAndStop("die");
            girl->gotoAndPlay("angry");
            playEffect(CRY);
        })
        .wait(2)
        .lose("我是来看烟花的，不是来看你耍猴的！");
}

}  // namespace mipo
