/*
 * Builds the room and turns the player's input into one of four endings. Taps go through onTouch,
 * which opens the fridge or starts the dog or brick route, while dropping the bag, hidden until
 * the fridge opens, picks the bottle or the hero. Each ending is a route, a chain of timed steps
 * begun with beginRoute and closed by win or lose; trapRat alone wins. The routes are paced by
 * clip playheads as well as by plain waits, so their frame numbers depend on the clips' timelines.
 */
#include "game/level/GameSceneMouse.h"

#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneMouse";
constexpr double SCENE_WIDTH = 605;
}  // namespace

GameSceneMouse::GameSceneMouse()
    : LevelRef(TAG, levelAssets(TAG, {"za", "qi", "open", "mouse", "jiao", "eat"})) {}

void GameSceneMouse::onInit() {
    isOpen = false;
    createGreenBg();
    bg = createMovieClip("mc_bg");
    if (!bg) return;
    // Centres the scene horizontally: a stage 805 units wide gives (805 - 605) / 2 = 100.
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);

    // The code below uses these parts without null checks, so a failed binding has to return
    // before any handler is registered.
    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"bingxiang", bingxiang}, {"girl", girl}, {"pingzi", pingzi},
                              {"dog", dog}, {"hole", hole}, {"eye", eye}, {"shupian", shupian},
                              {"chanzi", chanzi}, {"box", box}}))
        return;
    tumbo->gotoAndPlay("daiji");
    girl->gotoAndPlay("daiji");
    dog->gotoAndPlay("daiji");
    eye->gotoAndPlay("daiji");
    pingzi->gotoAndStop(0);
    hole->gotoAndStop(0);
    bingxiang->gotoAndStop(0);
    dog->setTouchGroup(true);
    bingxiang->setTouchGroup(true);
    // The bag stays hidden until openFridge shows it. Its index is the last one in bg, so it is
    // drawn over the other parts while dragged.
    shupian->setVisible(false);
    setZIndex(shupian.get(), bg->numChildren() - 1);

    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    // The trap is tested first: a bag touching both wins.
    dropDrag(
        shupian,
        [this] {
            if (hitObjects(shupian.get(), pingzi.get())) trapRat();
            else if (hitObjects(shupian.get(), tumbo.get())) eatCrisps();
            else return false;
            // True tells dropDrag that the drop started a route; false refuses it, and the bag
            // goes back.
            return true;
        },
        0);
}

void GameSceneMouse::onTouch(engine::TouchEvent& e) {
    if (isOver) return;
    const engine::Touch* t = e.getTouch(this, engine::TouchPhase::Ended);
    if (!t) return;
    // The touch holds its target weakly, so a destroyed object yields null here. The temporary
    // strong reference keeps a live one in existence until tapName returns.
    std::string name = tapName(t->target.lock().get());
    engine::logLine(std::string(TAG) + ": tap " + name);
    // Two names lead to the same ending. A name matching no branch does nothing, so the level
    // stays undecided.
    if (name == "tong" || name == "chanzi") brickUp();
    else if (name == "dog") sendDog();
    else if (name == "bingxiang") openFridge();
}

void GameSceneMouse::openFridge() {
    // A second tap on the fridge stops here, so the sound and the reveal happen once until onInit
    // resets the flag.
    if (isOpen) return;
    isOpen = true;
    playEffect(FRIDGE);
    bingxiang->gotoAndStop("open");
    shupian->setVisible(true);
}

// The rat smells the crisps in the bottle, crawls in after them and is stuck.
void GameSceneMouse::trapRat() {
    beginRoute()
        .then([this] {
            shupian->setVisible(false);
            eye->setVisible(false);
        })
        .untilEnd(pingzi, "win")
        .then([this] {
            pingzi->setLoop(true);
            // Cleared before the clip starts to loop, so that no handler left from the "win"
            // stretch can run again on a later lap.
            pingzi->setOnComplete(nullptr);
            pingzi->gotoAndPlay("betraped");
            tumbo->gotoAndPlay("xiao");
            playEffect(LAUGH);
            girl->gotoAndPlay("xiao");
            box->setVisible(false);
        })
        .wait(3)
        .win("再精明的老鼠，见了薯片也犯傻！");
}

// The hero eats the bait himself and the goddess slaps him away.
void GameSceneMouse::eatCrisps() {
    beginRoute()
        .then([this] {
            shupian->setVisible(false);
            // The munch is tied to frame 170 and registered before playback starts, so the sound
            // follows the animation rather than the 3.5 second wait.
            addScript(tumbo, 170, [this] { playEffect(MUNCH); });
            tumbo->gotoAndPlay("eat");
        })
        .wait(3.5)
        .then([this] {
            tumbo->stop();
            box->setVisible(false);
        })
        .untilEnd(girl, "da")
        .step([this](Route::Next next) {
            playEffect(SLAP);
            HitManDie fly;
            fly.target = bg.get();
            fly.x = tumbo->x();
            // The flight starts below the hero: with y at 200 and a height of 150 it is 200 + 150
            // + 100 = 450.
            fly.y = tumbo->y() + tumbo->height() + 100;
            fly.isShowPalm = true;
            fly.isLeftHand = true;
            fly.failCallback = next;
            tumbo->setVisible(false);
            // The route resumes through failCallback. If the flight can't start, next is called
            // directly, otherwise lose would not be reached.
            if (!hitManDie(fly)) next();
        })
        .lose("老鼠没抓着，家里又多了一只大馋鼠！");
}

// The hero bricks up the hole; the rat smashes straight through the new wall.
void GameSceneMouse::brickUp() {
    beginRoute()
        .then([this] {
            dog->gotoAndStop(0);
            girl->gotoAndStop(0);
            setRunAction(tumbo, 0.08, 10);
            playEffect(FOOTSTEPS);
            // He has picked up the shovel.
            addScript(tumbo, 70, [this] { chanzi->setVisible(false); });
        })
        .untilEnd(tumbo, "walk")
        .then([this] {
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("chan");
            eye->setVisible(false);
            // Played once, because this clip's playhead times the rest: frame 120 halts the hero,
            // frame 185 brings the smash.
            hole->setLoop(false);
            hole->gotoAndPlay("man");
        })
        .meanwhile([this](Route& r) {
            // Three loads of bricks, each half a second after the last one has sounded.
            for (int i = 0; i < 3; ++i) {
                // The first load starts at once; only i = 1 and i = 2 wait, giving two pauses for
                // three sounds.
                if (i > 0) r.wait(0.5);
                r.step([this](Route::Next next) { playEffect(BRICKS, next); });
            }
        })
        .meanwhile([this](Route& r) { r.atFrame(hole, 120).then([this] { tumbo->gotoAndStop(104); }); })
        .atFrame(hole, 185)
        .then([this] {
            playEffect(SMASH);
            playEffect(ANGER);
            tumbo->gotoAndStop("scare");
            tumbo->setPosition(tumbo->x() + 50, tumbo->y() + 50);
            girl->gotoAndStop("scare");
            box->setVisible(false);
        })
        .wait(2)
        .lose("颤抖吧，愚蠢的凡人！");
}

// The dog wakes and charges the hole; the rat beats it and sends it off whimpering.
void GameSceneMouse::sendDog() {
    beginRoute()
        .then([this] {
            eye->setVisible(false);
            hole->setLoop(false);
            hole->gotoAndPlay("walk");
            // Frame 75 of the dog's clip hides its inner body and freezes the hole, which stays
            // still until "run" ends and the "win" loop starts.
            addScript(dog, 75, [this] {
                if (auto body = dog->elementByName("dog")) body->setVisible(false);
                hole->gotoAndStop(0);
            });
        })
        .meanwhile([this](Route& r) {
            // The first whimper passes next as its completion callback, so the second starts only
            // after it. Both run beside the main route, which waits on the dog's animation.
            r.step([this](Route::Next next) { playEffect(WHIMPER, next); }).then([this] { playEffect(WHIMPER); });
        })
        .untilEnd(dog, "run")
        .then([this] {
            playEffect(ANGER);
            hole->setLoop(true);
            hole->gotoAndPlay("win");
            girl->gotoAndStop("scare");
            box->setVisible(false);
            tumbo->gotoAndStop("scare2");
        })
        .wait(2)
        .lose("狗拿耗子——多管闲事！");
}

}  // namespace mipo
