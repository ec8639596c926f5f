#include "game/level/GameSceneTheGirl.h"

#include "engine/display/Stage.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneTheGirl";
constexpr double SCENE_WIDTH = 605;
constexpr int FRONT = 100;  // a child index past the last: the top of the scene

}  // namespace

GameSceneTheGirl::GameSceneTheGirl()
    : LevelRef(TAG, levelAssets(TAG, {"paper", "kiss", "jiao", "dead", "angry"})) {}

void GameSceneTheGirl::onInit() {
    isMoved = false;
    createGreenBg();
    bg = createMovieClip("mc_bg");
    if (!bg) return;
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);

    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"man", man}, {"girl", girl}, {"poster", poster},
                              {"sewer", sewer}, {"bottle", bottle}, {"bone", bone}}))
        return;
    tumbo->gotoAndPlay("dai");
    man->gotoAndPlay("daiji");
    bottle->gotoAndStop(0);
    poster->gotoAndStop("wall");

    dropDrag(bone, [this] {
        if (!hitObjects(bone.get(), tumbo.get())) return false;
        throwBone();
        return true;
    }, 0);
    // The advert covers the sewer only while its last drop overlapped it.
    dropDrag(poster, [this] {
        isMoved = hitObjects(poster.get(), sewer.get());
        if (!isMoved) {
            poster->gotoAndStop("wall");
            return false;
        }
        poster->setPosition(sewer->x() - 5, sewer->y() - 10);
        poster->gotoAndStop("ground");
        return true;
    }, 0);
    onTaps({{"tumbo", [this] { challenge(); }}, {"bottle", [this] { slipOnBottle(); }}}, TapPhase::Ended);
}

// The hero calls the thug out. With the advert over the sewer the thug charges
// straight at him and drops through it; without it he walks round the hole
// and kisses the hero.
void GameSceneTheGirl::challenge() {
    bool trapped = isMoved;
    auto& r = beginRoute().then([this] {
        tumbo->gotoAndStop("say");
        // Mirrored so that the tail points down at the hero on its right.
        bubble = createDialog("blue", "放开那女孩，有种冲我来！", 24, true);
        if (bubble) {
            bubble->setPosition(tumbo->x() - tumbo->width() - 20, tumbo->y() - 20);
            bg->addChild(bubble);
        }
        man->stop();
        girl->stop();
    });
    r.wait(1.5);
    if (trapped) {
        r.then([this] {
             drop(bubble);
             setRunAction(man, 0.04, 6);
             setZIndex(man.get(), FRONT);
             playEffect(FOOTSTEPS);
         })
            .meanwhile([this](Route& side) {
                side.atFrame(man, 125).then([this] {
                    poster->setVisible(false);
                    playEffect(PAPER);
                });
            })
            .meanwhile([this](Route& side) { side.atFrame(man, 140).then([this] { playEffect(SCREAM); }); })
            .untilEnd(man, "lose")
            .then([this] {
                tumbo->gotoAndPlay("happy");
                playEffect(SNEER);
            })
            .wait(2)
            .win("四肢发达，头脑简单！");
        return;
    }
    r.then([this] {
         drop(bubble);
         setRunAction(man, 0.08, 8);
         playEffect(FOOTSTEPS);
     })
        .untilEnd(man, "walk")
        .then([this] {
            man->setOnComplete(nullptr);
            setZIndex(man.get(), FRONT);
            man->setLoop(true);
            man->gotoAndPlay("kiss");
            playEffect(KISS);
            tumbo->gotoAndPlay("sick");
        })
        .wait(2)
        .then([this] {
            man->stop();
            tumbo->gotoAndStop("dead");
            playEffect(SCREAM);
        })
        .wait(1.5)
        .lose("禽兽！你还真过来了！");
}

// The hero throws the bone at the thug's head; the thug stomps over and slaps him away.
void GameSceneTheGirl::throwBone() {
    beginRoute()
        .then([this] {
            bone->setVisible(false);
            playEffect(THROW);
        })
        .meanwhile([this](Route& side) { side.atFrame(tumbo, 65).then([this] { playEffect(BANG); }); })
        .untilEnd(tumbo, "bone")
        .then([this] {
            setRunAction(man, 0.08, 8);
            playEffect(ANGRY);
            playEffect(FOOTSTEPS);
            tumbo->gotoAndStop("happy");
        })
        .untilEnd(man, "angrywalk")
        .then([this] { man->gotoAndStop("hit"); })
        .wait(0.1)
        .step([this](Route::Next next) {
            tumbo->setVisible(false);
            playEffect(SLAP);
            route().wait(0.1).then([this] { playEffect(HURT); });
            HitManDie fly;
            fly.target = bg.get();
            fly.x = tumbo->x();
            fly.y = tumbo->y() + tumbo->height() + 100;
            fly.isShowPalm = true;
            fly.isLeftHand = false;
            fly.failCallback = next;
            if (!hitManDie(fly)) next();
        })
        .lose("光天化日之下，竟敢打人！");
}

// The hero walks off, treads on the bottle and falls flat.
void GameSceneTheGirl::slipOnBottle() {
    beginRoute()
        .then([this] {
            setZIndex(tumbo.get(), FRONT);
            setRunAction(tumbo, 0.05, 10);
            playEffect(FOOTSTEPS);
        })
        .meanwhile([this](Route& side) {
            side.atFrame(tumbo, 135).then([this] {
                bottle->setLoop(false);
                bottle->gotoAndPlay("play");
                playEffect(DEAD);
            });
        })
        .untilEnd(tumbo, "bottle")
        .then([this] { playEffect(HURT); })
        .wait(1.5)
        .lose("和大地来了个亲密接触。");
}

}  // namespace mipo
