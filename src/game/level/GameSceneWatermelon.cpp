/*
 * Plays the beach scene as one choice followed by one scripted ending. onInit binds the parts of
 * the scene clip to members, starts their idle animations and listens for touches. When a touch
 * ends, onTouch picks the ending: the trunks part leads to the win, and anything else is judged by
 * the gauge's current frame through strikeFor. Each ending is a route that first calls decided()
 * and closes with win or lose, while isOver keeps later touches from choosing again.
 */
#include "game/level/GameSceneWatermelon.h"

#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneWatermelon";
constexpr double SCENE_WIDTH = 605;
constexpr double STEP_IN = 20;  // the hero steps up to the melon before the exploding blow
}  // namespace

GameSceneWatermelon::GameSceneWatermelon()
    : LevelRef(TAG, levelAssets(TAG, {"niao", "lie", "jiao", "hit", "dao"})) {}

GameSceneWatermelon::Strike GameSceneWatermelon::strikeFor(int f) {
    // The comparisons are strict, so the border frames 30, 54, 64 and 90 match neither test and
    // split the ground, as do 55 to 63 and everything from 120 on. Frame 29 hits himself, 31
    // explodes the melon and 91 hits himself again.
    if (f < 30 || (f > 90 && f < 120)) return Strike::HitsHimself;
    if ((f > 30 && f < 54) || (f > 64 && f < 90)) return Strike::MelonExplodes;
    return Strike::GroundSplits;
}

void GameSceneWatermelon::onInit() {
    createYellowBg();
    bg = createMovieClip("mc_bg");
    if (!bg) return;
    // Centres the scene: a stage 805 wide puts it at x 100, and one 505 wide at -50, cropping both
    // sides equally.
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);

    // Returning here also skips the touch listener below, so no ending can start; the endings use
    // these pointers without checking them.
    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"melon", melon}, {"girl", girl}, {"sister", sister},
                              {"energy", energy}, {"kuzi", kuzi}}))
        return;
    for (auto& mc : {tumbo, melon, girl, sister}) mc->gotoAndPlay("daiji");
    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

// Only a release counts, by the name of the very object it lands on.
void GameSceneWatermelon::onTouch(engine::TouchEvent& e) {
    if (isOver) return;
    const auto* t = e.getTouch(this, engine::TouchPhase::Ended);
    if (!t) return;
    auto target = t->target.lock();
    if (target && target->name() == "kuzi") return putOutAndSmash();
    // The frame is read at the release itself, before a route stops the gauge.
    switch (strikeFor(energy->currentFrame())) {
    case Strike::HitsHimself: return hitHimself();
    case Strike::MelonExplodes: return melonExplodes();
    case Strike::GroundSplits: return groundSplits();
    }
}

void GameSceneWatermelon::decided() { kuzi->setVisible(false); }

// Shared by the three losing endings; the winning one hides the goddess and gives her friend
// another pose.
void GameSceneWatermelon::girlsAghast() {
    sister->gotoAndStop("han");
    girl->gotoAndStop("han");
}

// He drops his trunks (the goddess leaves, her friend covers her eyes), pees
// the fuse out and smashes the defused melon open.
void GameSceneWatermelon::putOutAndSmash() {
    beginRoute()
        .then([this] {
            decided();
            playEffect(SHOUT);
            sister->gotoAndStop("zhe");
            girl->setVisible(false);
        })
        .untilEnd(tumbo, "tuo")
        .untilEnd(melon, "beshe")
        .then([this] {
            // The raised bat is held for half a second before the blow sounds, and the melon is
            // shown split after "hit2" has ended.
            tumbo->gotoAndStop("pickup");
            playEffect(SWING);
        })
        .wait(0.5)
        .then([this] { playEffect(BLOW); })
        .untilEnd(tumbo, "hit2")
        .then([this] { melon->gotoAndStop("pikai"); })
        .wait(0.3)
        .then([this] {
            // The completion callback is cleared before looping, so that none left from an earlier
            // step answers to the repeated animation.
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("happy");
            playEffect(LAUGH);
        })
        .wait(2)
        .win("真男人，出手就要快、准、狠！");
}

// The bat comes down on his own head.
void GameSceneWatermelon::hitHimself() {
    beginRoute()
        .then([this] {
            decided();
            tumbo->gotoAndStop("pickup");
            playEffect(SWING);
            energy->stop();
        })
        .wait(0.5)
        .then([this] {
            tumbo->gotoAndStop("hitself");
            playEffect(HURT);
        })
        .wait(0.3)
        .then([this] {
            tumbo->gotoAndPlay("jiao");
            playEffect(CRY);
            girlsAghast();
        })
        .wait(2)
        .lose("眼神这么差，连自己都打！");
}

// He steps up and hits the melon with its fuse still burning.
void GameSceneWatermelon::melonExplodes() {
    beginRoute()
        .then([this] {
            decided();
            tumbo->gotoAndStop("pickup");
            playEffect(SWING);
            tumbo->setX(tumbo->x() + STEP_IN);
            energy->stop();
        })
        .wait(0.5)
        .then([this] { tumbo->gotoAndStop("da"); })
        .wait(0.5)
        .meanwhile([this](Route& r) { r.atFrame(tumbo, 65).then([this] { playEffect(EXPLOSION); }); })
        .meanwhile([this](Route& r) {
            // Both frame watches are set up before "hit" starts, and they run beside the main
            // line. The sound comes at frame 65 and the melon disappears at 115, while the route
            // itself waits for the end of the animation.
            r.atFrame(tumbo, 115).then([this] {
                melon->setVisible(false);
                girlsAghast();
            });
        })
        .untilEnd(tumbo, "hit")
        .wait(1)
        .lose("这瓜……真是甜到爆炸！");
}

// He puts so much into the blow that the ground splits open.
void GameSceneWatermelon::groundSplits() {
    beginRoute()
        .then([this] {
            decided();
            playEffect(SWING);
            energy->stop();
        })
        .meanwhile([this](Route& r) {
            r.atFrame(tumbo, 290).then([this] {
                playEffect(SPLIT);
                girlsAghast();
            });
        })
        .untilEnd(tumbo, "hitground")
        .wait(1.5)
        .lose("一时手滑，整个地球都裂开了！");
}

}  // namespace mipo
