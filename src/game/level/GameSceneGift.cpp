#include "game/level/GameSceneGift.h"

#include "engine/display/Stage.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneGift";
constexpr double SCENE_WIDTH = 605;
constexpr int FRONT = 100;  // a child index past the last: the top of the scene

void hide(const engine::DisplayObjectPtr& obj) {
    if (obj) obj->setVisible(false);
}
}  // namespace

GameSceneGift::GameSceneGift() : LevelRef(TAG, levelAssets(TAG, {"xiao", "jiao", "drop", "boom"})) {}

void GameSceneGift::onInit() {
    bubble = nullptr;
    createGreenBg();
    bg = createMovieClip("mc_bg");
    if (!bg) return;
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);

    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"boy", boy}, {"girl", girl}, {"woman", woman}, {"door", door},
                              {"dog", dog}, {"ball", ball}, {"plane", plane}}))
        return;
    tumbo->gotoAndPlay("daiji");
    plane->gotoAndPlay("daiji");
    for (auto& mc : {boy, girl, woman, dog, ball}) mc->gotoAndStop(0);
    ballHome = {ball->x(), ball->y()};

    dropDrag(ball, [this] {
        if (!hitObjects(ball.get(), tumbo.get())) return false;
        floatGift();
        return true;
    }, 0);
    onTaps({{"boy", [this] { richBoy(); }}, {"door", [this] { knockAtDoor(); }}, {"dog", [this] { dogCourier(); }}},
           TapPhase::Ended);
}

// The balloon lifts the gift off the hero's hands up to the goddess's sill,
// drifts into the rich boy's plane and bursts; the plane crashes and she laughs.
void GameSceneGift::floatGift() {
    beginRoute()
        .then([this] {
            ball->setPosition(ballHome.x, ballHome.y);
            ball->setLoop(false);
            ball->gotoAndPlay("fly");
            tumbo->gotoAndStop(HERO_NO_GIFT);
        })
        .meanwhile([this](Route& side) { side.atFrame(ball, BALL_BURST).then([this] { playEffect(BURST); }); })
        .meanwhile([this](Route& side) {
            side.atFrame(ball, BALL_HIT_PLANE)
                .then([this] { playEffect(THROW); })
                .untilEnd(plane, "behit")
                .then([this] {
                    boy->gotoAndStop("scare");
                    playEffect(CRASH);
                });
        })
        .atFrame(ball, BALL_GIVEN)
        .then([this] {
            girl->gotoAndPlay("happy1");
            playEffect(LAUGH);
        })
        .wait(3)
        .win("这份礼物，送得前无古人！");
}

// The rich boy flies his diamond ring up to her window and wins her; the hero cries.
void GameSceneGift::richBoy() {
    beginRoute()
        .then([this] { boy->gotoAndStop("press"); })
        .meanwhile([this](Route& side) { side.atFrame(plane, PLANE_THROW).then([this] { playEffect(THROW); }); })
        .untilEnd(plane, "fly")
        .then([this] {
            girl->gotoAndPlay("happy2");
            playEffect(LAUGH);
        })
        .meanwhile([this](Route& side) {
            side.wait(1).then([this] {
                tumbo->gotoAndPlay("cry");
                playEffect(CRY);
            });
        })
        .wait(3.5)
        .lose("想玩浪漫？先把钱包练壮吧！");
}

// The hero walks up to the door; the matron scolds him and slaps him away.
void GameSceneGift::knockAtDoor() {
    beginRoute()
        .untilEnd(tumbo, "walk")
        .then([this] {
            woman->gotoAndPlay("ma");
            bubble = say("blue", "男生止步！出去出去！", 24, woman->x() - woman->width() - 80, woman->y() - 80);
        })
        .wait(2.5)
        .step([this](Route::Next next) {
            // The flying hero starts at his feet by the door (his clip is registered for it).
            HitManDie fly;
            fly.target = bg.get();
            fly.x = tumbo->x() - 50;
            fly.y = tumbo->y() + tumbo->height() + 100;
            hide(bubble);
            tumbo->setVisible(false);
            playEffect(SLAP);
            fly.isShowPalm = true;
            fly.isLeftHand = true;
            fly.failCallback = next;
            if (!hitManDie(fly)) next();
        })
        .lose("阿姨，其实我是女装大佬啊！");
}

// The hero ties the gift on the dog and sends it in; the matron sees through it.
void GameSceneGift::dogCourier() {
    beginRoute()
        .then([this] {
            tumbo->gotoAndStop("give");
            bubble = say("orange", "兄弟，我的幸福全靠你了！", 24, tumbo->x() + 50, tumbo->y() - 60);
        })
        .wait(2)
        .untilEnd(tumbo, "give")
        .then([this] { hide(bubble); })
        .untilEnd(dog, "walk")
        .then([this] { playEffect(BARK); })
        .wait(1)
        .then([this] {
            woman->gotoAndPlay("ma");
            bubble = say("blue", "公狗也是男的，一样不准进！", 18, woman->x() - woman->width() - 90, woman->y() - 70);
        })
        .wait(2)
        .then([this] {
            hide(bubble);
            setZIndex(dog.get(), FRONT);
            playEffect(SLAP);
        })
        .untilEnd(dog, "behit")
        .wait(1.5)
        .lose("卧底行动，宣告失败！");
}

engine::MovieClipPtr GameSceneGift::say(const std::string& color, const std::string& text, double size, double x,
                                        double y) {
    return sayAt(bg.get(), color, text, x, y, size, false);
}

}  // namespace mipo
