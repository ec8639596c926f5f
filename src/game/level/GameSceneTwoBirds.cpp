#include "game/level/GameSceneTwoBirds.h"

#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneTwoBirds";
}  // namespace

GameSceneTwoBirds::GameSceneTwoBirds() : LevelRef(TAG, levelAssets(TAG, {"speak", "jiao"})) {}

void GameSceneTwoBirds::onInit() {
    isPick = false;
    bubble = police = nullptr;

    createYellowBg();
    bg = createMovieClip("bg");
    if (!bg) return;
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);
    bg->gotoAndPlay(0);

    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"man", man}, {"boy", boy}, {"girl", girl}, {"light", light},
                              {"tudou", tudou}}))
        return;
    tumbo->gotoAndPlay("daiji");
    for (auto& mc : {man, boy, girl, light, tudou}) mc->gotoAndStop(0);
    for (auto& mc : {tumbo, boy, man, light}) mc->setTouchGroup(true);
    tudouPos = {tudou->x(), tudou->y()};

    // The guard waits behind the corner building, drawn in front of him and of the goddess.
    police = createMovieClip("police");
    if (police) {
        police->setName("police");
        police->setPosition(SCENE_WIDTH, boy->y() + 40);
        bg->addChildAt(police, bg->childIndex(girl.get()));
        police->gotoAndStop(0);
    }

    route().wait(DEADLINE).then([this] {
        if (!isOver) goddessArrives();
    });
    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    setDragEvent(tudou, nullptr, nullptr, [this] { onPotatoMoved(); });
}

// Taps count as the finger lifts, by the name of the part where the touch began.
void GameSceneTwoBirds::onTouch(engine::TouchEvent& e) {
    const engine::Touch* t = e.getTouch(this, engine::TouchPhase::Ended);
    if (!t) return;
    std::string name = tapName(t->target.lock().get());
    log(TAG, "touch", name);
    // A touch that began before a route did still ends afterwards: it counts for nothing.
    if (isOver || !bg->touchable()) return;
    if (name == "man" || name == "boy") {
        if (!isPick) sprayed();
    } else if (name == "tumbo") {
        if (!isPick) blamed();
    } else if (name == "light") {
        if (isPick) lampBroken();
    }
}

// The potato only comes up: it keeps its x, never sinks below its place,
// and is pulled once it has risen more than PULL.
void GameSceneTwoBirds::onPotatoMoved() {
    tudou->setX(tudouPos.x);
    if (tudou->y() > tudouPos.y) tudou->setY(tudouPos.y);
    if (tudou->y() < tudouPos.y - PULL) {
        removeDragEvent(tudou.get());
        pickPotato();
    }
}

// The hero fetches the pulled potato. A route begun meanwhile keeps the hero:
// his walk would take over that route's animation and its completion.
void GameSceneTwoBirds::pickPotato() {
    route()
        .wait(0.5)
        .step([this](Route::Next next) {
            if (isOver) return;
            playEffect(FOOTSTEPS);
            setRunAction(tumbo, 0.08, 8);
            next();
        })
        .untilEnd(tumbo, "walk3")
        .then([this] {
            tudou->setVisible(false);
            isPick = true;
        });
}

void GameSceneTwoBirds::stopTouches() {
    bg->setTouchable(false);
    removeDragEvent(tudou.get());
}

// Too late: the goddess comes round the corner and sees everything.
void GameSceneTwoBirds::goddessArrives() {
    route()
        .then([this] {
            stopTouches();
            playEffect(FOOTSTEPS);
            setRunAction(girl, 0.1, 10);
        })
        .untilEnd(girl, "walk")
        .wait(0.5)
        .then([this] {
            girl->gotoAndStop("scare");
            playEffect(SCREAM);
            girl->setOnComplete(nullptr);
        })
        .wait(0.5)
        .then([this] {
            girl->setLoop(true);
            girl->gotoAndPlay("zheyan");
            boy->gotoAndPlay("xiao");
            man->gotoAndPlay("xiao");
            tumbo->setLoop(true);
            tumbo->gotoAndPlay(isPick ? "ku" : "cry");
        })
        .meanwhile([this](Route& r) {
            r.wait(0.5).then([this] {
                playEffect(MOCKING);
                playEffect(CRYING);
            });
        })
        .wait(2)
        .lose("完了完了，我要长针眼了！");
}

// The hero goes to stop the two, and they turn round on him.
void GameSceneTwoBirds::sprayed() {
    beginRoute()
        .then([this] {
            stopTouches();
            playEffect(FOOTSTEPS);
            setRunAction(tumbo, 0.08, 10);
        })
        .untilEnd(tumbo, "walk")
        .then([this] {
            man->gotoAndStop("she");
            boy->gotoAndStop("she");
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("beshoot");
        })
        .wait(2)
        .lose("免费洗脸服务，不用谢！");
}

// The hero turns to the wall just as the guard comes; the man points him out.
void GameSceneTwoBirds::blamed() {
    beginRoute()
        .then([this] {
            stopTouches();
            girl->setLoop(false);
            girl->gotoAndPlay("walk");
            setRunAction(girl, 0.1, 10);
            playEffect(FOOTSTEPS);
            setRunAction(tumbo, 0.1, 10);
        })
        .untilEnd(tumbo, "walk2")
        .then([this] {
            if (police) police->gotoAndPlay("run");
            girl->gotoAndStop("scare");
            playEffect(FOOTSTEPS);
        })
        .tween(police, 1, {{"x", boy->x() + 50}})
        .then([this] {
            boy->gotoAndStop("stand");
            man->gotoAndStop("stand");
            if (police) police->gotoAndStop(0);
        })
        .wait(0.5)
        .then([this] {
            man->gotoAndPlay("zhi");
            playEffect(SPEECH);
            bubble = createDialog("green", "保安大哥，就是那小子一直在这儿撒尿！", 22, false);
            if (bubble) {
                bubble->setName("bubble");
                bubble->setPosition(man->x() - man->width() + 30, man->y() - 70);
                bubble->setTouchable(false);
                bg->addChild(bubble);
            }
        })
        .wait(1.5)
        .step([this](Route::Next next) {
            if (bubble) bubble->setVisible(false);
            playEffect(FOOTSTEPS);
            if (!police) return next();
            police->gotoAndPlay("run");
            // Read at this moment: the hero's width is that of his picture at the wall.
            auto t = animate(police, 1, {{"x", tumbo->x() + tumbo->width() + 15}});
            if (!t) return next();
            t->setOnComplete(std::move(next));
        })
        .then([this] {
            if (police) {
                police->gotoAndStop(0);
                police->gotoAndStop("shen");
            }
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("cry2");
            playEffect(CRYING);
        })
        .wait(2)
        .lose("这下作案工具要被没收了！");
}

// The potato breaks the lamp, and its current runs up both streams.
void GameSceneTwoBirds::lampBroken() {
    beginRoute()
        .then([this] {
            stopTouches();
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("reng");
            playEffect(THROW);
        })
        .atFrame(tumbo, HIT_FRAME)
        .then([this] { light->gotoAndStop("behit"); })
        .wait(0.3)
        .then([this] {
            playEffect(DISCHARGE);
            light->gotoAndPlay("shock");
            boy->gotoAndPlay("beshock");
            man->gotoAndPlay("beshock");
        })
        .meanwhile([this](Route& r) { r.wait(1).then([this] { playEffect(SLY_LAUGH); }); })
        .wait(3)
        .win("一石二鸟，两只小鸟都飞走了！");
}

}  // namespace mipo
