/*
 * Runs a boat race frame by frame. onFrame moves the rival and, once the arrow dropped on the duck
 * has set isDuckPierce, the hero's group as well, then checks for overtaking and for the line at
 * endX. Taps on the hero only count up to exhausted, a loss unless the duck flies first.
 * isDuckPierce, boyIsLost and touchManCount decide between them which ending can still come.
 */
#include "game/level/GameSceneFlyDuck.h"

#include <algorithm>

namespace mipo {

namespace {
const char* TAG = "GameSceneFlyDuck";
// Where the group stops past the line, and how the cast settles as the win begins.
constexpr double OVER_LINE = 83;
constexpr double HERO_SETTLE_X = 10, HERO_SETTLE_Y = 40, GIRL_SETTLE = 15;
// The course scrolls once the flying group is this far along.
constexpr double SCROLL_FROM = 220;
}  // namespace

GameSceneFlyDuck::GameSceneFlyDuck() : LevelRef(TAG, levelAssets(TAG, {"pengqi", "luoshui", "chuanqi"})) {}

void GameSceneFlyDuck::onInit() {
    isDuckPierce = boyIsLost = false;
    touchManCount = 0;
    man = nullptr;
    createGreenBg();
    spr_game = addScene("spr_game", 1.0);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, 0.0, 287.0);

    engine::MovieClipPtr hero;
    if (!bindParts(spr_game.get(), {{"s_bg", bg}, {"s_duck", s_duck}, {"man", hero}, {"girl", girl}, {"duck", duck},
                                    {"boy", boy}, {"p_man", p_man}, {"p_boy", p_boy}, {"lang", lang},
                                    {"duckRect", duckRect}, {"manRect", manRect}, {"arrow", arrow}}))
        return;
    man = hero;  // the race runs only on a complete scene
    man->gotoAndPlay("normal");
    girl->gotoAndStop("normal");
    duck->gotoAndStop("normal");
    boy->gotoAndPlay("normal");
    lang->gotoAndPlay("normal");
    p_man->gotoAndPlay("normal");
    p_boy->gotoAndPlay("normal");
    duckRect->setTouchable(false);
    updateMarkers();
    // Kept so that dropArrow can put the arrow back after a hit.
    arrowPos = {arrow->x(), arrow->y()};

    onTaps({{"manRect", [this] { tapMan(); }}}, TapPhase::Ended);
    DragOptions grab;
    grab.backTime = 0;
    grab.canGrab = [this] { return !isDuckPierce && getPercent(boy.get()) < isNotTouchPointPercent; };
    grab.raise = true;
    dropDrag(arrow, [this] { return dropArrow(); }, grab);
}

// The share of the course covered, counted from x = 0: half of endX gives 0.5. A null object or an
// endX of 0 gives 0, which avoids the division. Past the line it exceeds 1, so getPointPos caps
// its result.
double GameSceneFlyDuck::getPercent(const engine::DisplayObject* obj) const {
    return obj && endX != 0 ? obj->x() / endX : 0;
}

// With progressStart 40 and progressLenth 300, halfway along gives 260 x 0.5 + 40 = 170; beyond
// the line it stays at 300.
double GameSceneFlyDuck::getPointPos(const engine::DisplayObject* obj) const {
    return std::min(progressLenth, (progressLenth - progressStart) * getPercent(obj) + progressStart);
}

void GameSceneFlyDuck::updateMarkers() {
    p_man->setX(getPointPos(s_duck.get()));
    p_boy->setX(getPointPos(boy.get()));
}

// ---------------------------------------------------------------- input

bool GameSceneFlyDuck::dropArrow() {
    // The same test as canGrab, made again because the rival moves on while the arrow is held.
    if (isDuckPierce || getPercent(boy.get()) >= isNotTouchPointPercent) return false;
    if (!duckRect->boundsIn(spr_game.get()).intersects(arrow->boundsIn(spr_game.get()))) return false;
    arrow->setPosition(arrowPos.x, arrowPos.y);
    fly();
    return true;
}

void GameSceneFlyDuck::tapMan() {
    if (isDuckPierce || touchManCount >= 3) return;
    // Counted before the clip name is built, so the taps play "speedUp1" to "speedUp3" and the
    // third starts exhausted; later ones are ignored.
    ++touchManCount;
    // Harder and harder, and the boat goes no faster.
    man->gotoAndPlay("speedUp" + std::to_string(touchManCount));
    if (touchManCount == 3) exhausted();
}

// The arrow still works for a while; once the duck flies, the flight decides.
void GameSceneFlyDuck::exhausted() {
    // isDuckPierce is tested after both waits, since the arrow may hit the duck during either.
    // beginRoute is left until the loss is certain.
    route()
        .wait(1.4)
        .then([this] {
            if (isDuckPierce) return;
            man->gotoAndPlay("lei");
            girl->gotoAndPlay("wuyu");
            playEffect(PANT);
        })
        .wait(2)
        .then([this] {
            if (isDuckPierce) return;
            beginRoute().lose("有没有考虑过小黄鸭的感受？");
        });
}

// ---------------------------------------------------------------- the race

void GameSceneFlyDuck::fly() {
    isDuckPierce = true;
    man->gotoAndPlay("fly");
    duck->gotoAndStop("fly");
    playEffect(JET);
}

void GameSceneFlyDuck::onFrame() {
    LevelRef::onFrame();
    if (isPause() || isOver || !man) return;
    if (!boyIsLost) {
        // The rival stops once at or past the line. After three taps rivalWins is not called,
        // because exhausted already has a loss under way.
        if (boy->x() < endX)
            boy->setX(boy->x() + boySpeed);
        else if (touchManCount < 3)
            rivalWins();
    }
    // isOver is tested again in case the rival's win has just ended the level in this same frame.
    if (!isOver && isDuckPierce) {
        s_duck->setX(s_duck->x() + manSpeed);
        // The background moves left and bgMaxX is its lowest x: at -298 with speed 5 and a limit
        // of -300 it stops at -300, not -303.
        if (s_duck->x() > SCROLL_FROM) bg->setX(std::max(bgMaxX, bg->x() - manSpeed));
        if (!boyIsLost && s_duck->x() > boy->x()) overtake();
        if (s_duck->x() >= endX) crossLine();
    }
    updateMarkers();
}

// Setting boyIsLost stops the rival's movement in onFrame, so he can no longer win and this runs
// once.
void GameSceneFlyDuck::overtake() {
    boyIsLost = true;
    boy->setLoop(false);
    boy->gotoAndPlay("lost");
    playEffect(SPLASH);
}

void GameSceneFlyDuck::crossLine() {
    beginRoute()
        .then([this] {
            // The last step may carry the group past endX by part of a step, so it is set to a
            // fixed place for the poses that follow.
            s_duck->setX(endX + OVER_LINE);
            man->setPosition(man->x() + HERO_SETTLE_X, man->y() + HERO_SETTLE_Y);
            // Spaced by the width of the hero's clip: a width of 120 moves her 120 / 3 - 15 = 25
            // to the right. It is read before "happy" starts, which could change that width.
            girl->setX(girl->x() + man->width() / 3 - GIRL_SETTLE);
            man->gotoAndPlay("happy");
            girl->gotoAndPlay("happy");
            duck->gotoAndStop("win");
            playEffect(LAUGH);
        })
        .wait(2)
        .win("划船不用桨，全靠浪！");
}

void GameSceneFlyDuck::rivalWins() {
    beginRoute()
        .then([this] {
            p_boy->gotoAndPlay("happy");
            boy->gotoAndPlay("win");
            man->gotoAndPlay("cry");
            girl->gotoAndPlay("wuyu");
            playEffect(CRY);
        })
        .wait(2)
        .lose("高富帅，就是快人一步！");
}

}  // namespace mipo
