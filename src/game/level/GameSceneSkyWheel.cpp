/*
 * Plays a memory round on a wheel of numbered cabins. onInit draws a random order, start and
 * showColor present it, and the last step of the showing sets isStart, which opens both the taps
 * and the countdown. An accepted tap goes from onTouch through tapCabin to the recall object,
 * whose answer leads to a 45 degree turn, to bingo or to boom. isRotate shuts taps out while the
 * wheel turns, and isOver stops both input and counting. The countdown, advanced in onFrame, is
 * the second way into boom.
 */
#include "game/level/GameSceneSkyWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/text/TextField.h"
#include "log.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneSkyWheel";
constexpr double PI = 3.14159265358979323846;

}  // namespace

GameSceneSkyWheel::GameSceneSkyWheel() : LevelRef(TAG, levelAssets(TAG, {"showColor", "rotation", "angry"})) {}

// Picked numbers leave the list, so none can repeat, and a count of zero or less gives an empty
// order. With r = 0.5 throughout and three cabins, the picks are index 1 of {1,2,3}, index 1 of
// {1,3} and index 0 of {1}, giving 2, 3, 1. Rounding to the nearest index makes the two ends of
// the list half as likely as the places between: with 8 left, index 0 needs r below 1/14, while
// index 1 has 1/14 to 3/14.
std::vector<int> GameSceneSkyWheel::drawOrder(int count, const std::function<double()>& random01) {
    std::vector<int> left, out;
    for (int n = 1; n <= count; ++n) left.push_back(n);
    while (!left.empty()) {
        // A negative r from the caller's generator would turn into a huge unsigned index without
        // this clamp.
        double r = std::clamp(random01(), 0.0, 1.0);
        auto i = static_cast<std::size_t>(std::floor(r * static_cast<double>(left.size() - 1) + 0.5));
        i = std::min(i, left.size() - 1);
        out.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

// Accepts exactly two characters, so "b0", "b9" and "b12" all give 0, which onTouch takes as "not
// a cabin". The single digit test holds for at most nine cabins.
int GameSceneSkyWheel::cabinNumber(const std::string& name) {
    if (name.size() != 2 || name[0] != 'b' || name[1] < '1' || name[1] > '0' + CABINS) return 0;
    return name[1] - '0';
}

// Matches on the stored number and not on the position in the list, so an unknown number, or a
// call before onInit has filled the list, gives null.
engine::MovieClipPtr GameSceneSkyWheel::cabin(int n) const {
    for (const Box& b : boxListArr)
        if (b.num == n) return b.obj;
    return nullptr;
}

void GameSceneSkyWheel::onInit() {
    // Nothing counts or takes taps until showColor sets isStart, so a return further down for a
    // part that cannot be bound leaves the level idle.
    isStart = isRotate = false;
    boxListArr.clear();
    bubble = blast = nullptr;
    firstBubbleWidth = 0;
    countdown.reset();

    createGreenBg();
    spr_game = createSprite("spr_game");
    if (!spr_game) return;
    addChild(spr_game);
    engine::Rect b = spr_game->boundsIn(spr_game.get());
    // The pivot goes to the middle of the top edge of the scene's own bounds, so it has to be set
    // before align places the scene.
    spr_game->setPivotX(b.x + b.width / 2);
    spr_game->setPivotY(b.y);
    align(spr_game.get(), std::nullopt, std::nullopt, 96.0, std::nullopt, 0.0);

    if (!bindParts(spr_game.get(), {{"fff1", fff1}, {"fff2", fff2}, {"haha", haha}, {"zhadan", zhadan},
                                    {"zhijia", zhijia}, {"timeLabel", timeLabel}, {"boxList", boxList},
                                    {"man", man}, {"girl", girl}}))
        return;
    for (int n = 1; n <= CABINS; ++n) {
        engine::MovieClipPtr box;
        if (!bindParts(boxList.get(), {{"b" + std::to_string(n), box}})) return;
        box->gotoAndStop("normal");
        boxListArr.push_back({n, box});
    }

    randomNum = drawOrder(CABINS, [] { return engine::random01(); });
    // The recall object gets the same list that showColor plays back; drawing again without
    // rebuilding it would make the answers disagree with the lights.
    recall = SequenceRecall(randomNum);
    std::string shown;
    for (int n : randomNum) shown += (shown.empty() ? "" : ",") + std::to_string(n);
    log("点击顺序：" + shown);

    for (auto& mc : {fff1, fff2, man, girl}) mc->gotoAndPlay("normal");
    haha->gotoAndStop("normal");
    haha->setVisible(false);
    man->setTouchable(false);
    girl->setTouchable(false);
    timeLabel->setText(std::to_string(countdown.seconds()));

    start();
    boxList->addEventListener(engine::EventType::TOUCH,
                              [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

// The gang announces its game, then the wheel shows the order.
void GameSceneSkyWheel::start() {
    route()
        .wait(1)
        .then([this] {
            bubble = say("烧死情侣！拆散一对是一对！", fff1);
            // This width is kept for the gang's later bubbles, which say() then starts at the same
            // left edge however long their text is.
            if (bubble) firstBubbleWidth = bubble->boundsIn(bubble.get()).width;
        })
        .wait(1.5)
        .then([this] {
            if (!bubble) return;
            engine::Rect r = bubble->boundsIn(bubble.get());
            // The same bubble is moved over to the second speaker, by the same offsets that say()
            // uses.
            bubble->setPosition(fff2->x() - r.width - 30, fff2->y() - 2.5 * r.height);
        })
        .wait(1.5)
        .then([this] {
            dropBubble();
            bubble = say("生存游戏开始！按亮灯的顺序点车厢，点错就炸！", fff1, firstBubbleWidth);
        })
        .wait(2)
        .then([this] {
            dropBubble();
            showColor();
        });
}

// Each cabin of the order lights for 0.3 s, one a second; then the player's turn.
void GameSceneSkyWheel::showColor() {
    // One route carries all the cabins, so their waits add up: the first lights at 1 s and goes
    // dark at 1.3 s, the second lights 0.7 s later at 2 s, and the eighth goes dark at 8.3 s,
    // which is SHOW_TIME.
    Route& r = route();
    for (std::size_t i = 0; i < randomNum.size(); ++i) {
        int n = randomNum[i];
        r.wait(i == 0 ? 1 : 0.7)
            .then([this, n] {
                playEffect(SHOW_COLOR);
                lightCabin(n, true);
            })
            .wait(0.3)
            .then([this, n] { lightCabin(n, false); });
    }
    r.then([this] { isStart = true; });
}

// A cabin's lit label is "c" plus its own number, so cabin 3 shows "c3".
void GameSceneSkyWheel::lightCabin(int n, bool lit) {
    if (auto box = cabin(n)) box->gotoAndStop(lit ? "c" + std::to_string(n) : "normal");
}

void GameSceneSkyWheel::onTouch(engine::TouchEvent& e) {
    if (isOver || isRotate || !isStart || !boxList) return;
    for (const engine::Touch& t : e.getTouches(boxList.get())) {
        if (t.phase != engine::TouchPhase::Began) continue;
        auto target = t.target.lock();
        std::string name = tapName(target.get());
        int num = cabinNumber(name);
        if (num == 0) {
            log("摩天轮：点到的不是车厢，不算：" + name);
            continue;
        }
        tapCabin(num);
        // One tap per event: the isRotate check is made once, above the loop, so a second finger
        // in the same event would otherwise be judged while the first one's turn is starting.
        return;
    }
}

void GameSceneSkyWheel::tapCabin(int num) {
    // The cabin lights before the answer is known. A right one goes dark after 1 s, halfway
    // through the 2 s turn; a wrong one stays lit, and the completing one joins the full lighting
    // in bingo.
    lightCabin(num, true);
    playEffect(SHOW_COLOR);
    switch (recall.give(num)) {
    case SequenceRecall::Answer::Right:
        playEffect(ROTATION);
        wheelRotate(45);
        route().wait(1).then([this, num] { lightCabin(num, false); });
        break;
    case SequenceRecall::Answer::Complete:
        bingo();
        break;
    case SequenceRecall::Answer::Wrong: {
        Route& r = beginRoute()
                       .then([this] { bubble = say("哈哈，选错了吧！", fff1, firstBubbleWidth); })
                       .wait(1.5)
                       .then([this] { dropBubble(); });
        boom(r);
        break;
    }
    }
}

// Degrees become radians for the tweens: 45 gives 2 s and about 0.785, 1800 gives 80 s and five
// full turns. Frame and cabin list turn forward while the cabins and riders turn back by the same
// angle, which keeps them upright. Targets build on the current rotation, so a call in the middle
// of a turn would start from a half-turned wheel; isRotate keeps taps from doing that.
void GameSceneSkyWheel::wheelRotate(double radius) {
    isRotate = true;
    double time = radius / 45 * 2;
    double turn = radius * PI / 180;
    animate(zhijia, time, {{"rotation", zhijia->rotation() + turn}});
    for (const Box& b : boxListArr) animate(b.obj, time, {{"rotation", b.obj->rotation() - turn}});
    // Both riders are sent to the angle worked out from the man's, so the two are expected to
    // start at the same rotation.
    double upright = man->rotation() - turn;
    animate(man, time, {{"rotation", upright}});
    animate(girl, time, {{"rotation", upright}});
    animate(boxList, time, {{"rotation", boxList->rotation() + turn}})->setOnComplete([this] { isRotate = false; });
}

// The delays grow with the index, one route() call per cabin, so the lights come on at 0, 0.3 and
// so on up to 2.1 s while the wheel is already turning.
void GameSceneSkyWheel::showAllColor() {
    for (std::size_t i = 0; i < boxListArr.size(); ++i) {
        int n = boxListArr[i].num;
        route().wait(0.3 * static_cast<double>(i)).then([this, n] { lightCabin(n, true); });
    }
}

// Every cabin in order: the wheel spins lit up and the gang stomps off.
void GameSceneSkyWheel::bingo() {
    beginRoute()
        .then([this] {
            // This turn would take 80 s, but the win comes after 5 s, so the wheel is still
            // spinning then.
            wheelRotate(1800);
            showAllColor();
            playEffect(VICTORY);
            man->gotoAndPlay("happy");
            girl->gotoAndPlay("happy");
            animates({zhadan, timeLabel}, 1, {{"alpha", 0}});
            playEffect(ANGRY);
            bubble = say("哼，算你们走运！", fff1, firstBubbleWidth);
        })
        .meanwhile([this](Route& side) {
            side.wait(2)
                .then([this] {
                    dropBubble();
                    // Negating the scale mirrors the figures in place and keeps their size. They
                    // set off at 2.5 s for 3.2 s, so the win at 5 s comes while they are still
                    // walking.
                    fff1->setScaleX(-fff1->scaleX());
                    fff2->setScaleX(-fff2->scaleX());
                })
                .wait(0.5)
                .then([this] {
                    for (auto& g : {fff1, fff2}) {
                        setRunAction(g, 0.2, 16);
                        animate(g, 3.2, {{"x", g->x() + 300}});
                    }
                });
        })
        .wait(5)
        .win("过目不忘，我是最强大脑！");
}

// A wrong tap puts 1.5 s of taunting before these steps, while an expired countdown starts with
// them at once. From the blast to the loss takes 5.6 s: 1.6 s of explosion, then 4 s of laughter.
void GameSceneSkyWheel::boom(Route& r) {
    r.then([this] {
         isOver = true;
         zhadan->setVisible(false);
         timeLabel->setVisible(false);
         playEffect(EXPLOSION);
         blast = createCommonMovieClip("boom");
         if (blast) {
             blast->setName("boom");
             blast->setTouchable(false);
             blast->setPosition(zhijia->x(), zhijia->y());
             blast->setScale(1.5);
             spr_game->addChild(blast);
         }
         man->gotoAndPlay("yun");
         girl->gotoAndPlay("yun");
     })
        .wait(1.6)
        .then([this] {
            drop(blast);
            blast = nullptr;
            haha->setVisible(true);
            haha->gotoAndPlay("normal");
            playEffect(GANG_LAUGH);
        })
        .wait(4)
        .lose("大脑缺氧了吧？这记性也太差了！");
}

// The countdown goes on while the wheel turns, since isRotate is not checked here, but it stands
// still during a pause and before the showing is over. The label is held at 0 should the remaining
// time fall below it.
void GameSceneSkyWheel::onFrame() {
    LevelRef::onFrame();
    if (isPause() || !isStart || isOver || !timeLabel) return;
    FrameCountdown::Tick t = countdown.advance();
    timeLabel->setText(std::to_string(std::max(t.remaining, 0)));
    if (t.warn) playEffect(TICK);
    if (t.expired) boom(beginRoute());
}

// Puts the bubble's left edge at the speaker's x minus the width minus 30: with x = 400 and a
// width of 200 that is 170. A width of 0 means the bubble's own. The bubble already on show is not
// removed here, so callers run dropBubble before they store a new one.
engine::MovieClipPtr GameSceneSkyWheel::say(const std::string& text, const engine::MovieClipPtr& speaker,
                                            double width) {
    auto d = createDialog("blue", text, 22, false);
    if (!d) return nullptr;
    engine::Rect r = d->boundsIn(d.get());
    double w = width > 0 ? width : r.width;
    d->setPosition(speaker->x() - w - 30, speaker->y() - 2.5 * r.height);
    d->setTouchable(false);
    spr_game->addChild(d);
    return d;
}

void GameSceneSkyWheel::dropBubble() {
    drop(bubble);
    bubble = nullptr;
}

}  // namespace mipo
