/*
 * Turns touches into one of four routes: a tap on the ladder, door or flowerpot starts a losing
 * one at once, while the hair has to be grabbed, pulled to its fourth length and let go to start
 * the winning climb. During a pull, isTouchTF says the hair is held, indantceNum holds its present
 * length from 0 to 4 and tfPoint the point the pull is measured from. A release short of the
 * fourth length winds the hair back through timeouts whose ids are kept in windBack, so that a new
 * grab can cancel them.
 */
#include "game/level/GameSceneTryst.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneTryst";
}  // namespace

GameSceneTryst::GameSceneTryst()
    : LevelRef(TAG, levelAssets(TAG, {"jingya", "tiziduan", "qiaomen", "kaimen", "hanfeng", "canjiao"})) {}

// Gives the length for a finger d units below the grab point when the hair is now at length n.
// From length 1 the second comes at d = 170, since 170 + 30 = 200; at length 2 it holds down to
// 170, and the third comes at 270 but then holds down to 240. The result is not limited to 0 to 4;
// pullHair sorts out the rest.
int GameSceneTryst::pullStep(double d, int n) {
    // Past the first step the thresholds sit 30 units lower per step, so a
    // finger that eases back a little does not shorten the hair at once.
    double reach = n > 1 ? d + 30.0 * (n - 1) : d + 30.0 * n;
    return static_cast<int>(reach / 100);
}

void GameSceneTryst::onInit() {
    isTouchTF = false;
    indantceNum = 0;
    windBack.clear();
    bubble = nullptr;

    createYellowBg();
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    align(spr_game.get());

    if (!bindParts(spr_game.get(), {{"tumbo", tumbo}, {"girl", girl}, {"hua", hua}, {"feng", feng},
                                    {"toufa", toufa}, {"tizi", tizi}, {"men", men}, {"lan", lan},
                                    {"love", love}, {"han", han}}))
        return;
    for (auto& mc : {tumbo, girl, toufa, tizi, men, hua}) mc->gotoAndPlay("normal");
    girl->setTouchable(false);
    // Made transparent, not hidden like the three below, because the hair must still receive the
    // touch that grabs it.
    toufa->setAlpha(0);
    for (const DisplayObjectPtr& o : {DisplayObjectPtr(feng), DisplayObjectPtr(love), DisplayObjectPtr(han)})
        o->setVisible(false);
    // The hero's starting place; the routes return him to it after a tween, before starting a clip
    // that is laid out from there.
    tbPoint = {tumbo->x(), tumbo->y()};

    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

void GameSceneTryst::onTouch(const engine::TouchEvent& e) {
    if (isOver) return;
    if (const engine::Touch* t = e.getTouch(this, engine::TouchPhase::Began)) {
        auto target = t->target.lock();
        // The lock keeps the touched object alive while its name is looked up.
        std::string name = tapName(target.get());
        if (name == "tizi") ladder();
        else if (name == "men") door();
        else if (name == "hua") flowerpot();
        else if (name == "toufa") grabHair();
        // A route started by the tap may have ended play, so the flag is read again before the
        // same event is handled further.
        if (isOver) return;
    }
    // A move that leaves the hair as it is ends the handling of its event.
    if (const engine::Touch* t = e.getTouch(this, engine::TouchPhase::Moved))
        if (!isTouchTF || !pullHair(t->globalY)) return;
    if (e.getTouch(this, engine::TouchPhase::Ended)) releaseHair();
}

void GameSceneTryst::grabHair() {
    // A grab during the last release's winding back ends it at the shortest
    // length at once, so no late step can shorten the hair under the finger.
    if (!windBack.empty()) {
        // Covers every length still waiting to be shown; ids left from a finished winding are
        // cancelled here too.
        for (unsigned id : windBack) removeTimeout(id);
        windBack.clear();
        toufa->gotoAndStop(HAIR_FRAMES[0]);
    }
    isTouchTF = true;
    toufa->setTouchable(false);
    toufa->setAlpha(1);
    // The lower end of the hair, taken after any winding back has been cut short, so that each
    // pull is measured from the shortest length.
    tfPoint = {toufa->x(), toufa->y() + toufa->height()};
    setZIndex(toufa.get(), getZIndex(men.get()));
}

// Returns false only when the length stays the same. Results outside 1 to 4 change nothing but
// still return true: at length 1, easing back to d = 60 gives 0 and the hair keeps length 1; at
// length 4, d = 410 gives 5 and it stays at 4. A quick pull may skip lengths, as d = 400 from
// length 0 gives 4 at once.
bool GameSceneTryst::pullHair(double globalY) {
    int step = pullStep(globalY - tfPoint.y, indantceNum);
    if (step == indantceNum) return false;
    if (step >= 1 && step <= 4) {
        toufa->gotoAndStop(HAIR_FRAMES[step]);
        indantceNum = step;
    }
    return true;
}

void GameSceneTryst::releaseHair() {
    // Returning here skips the reset below, so the hair stays visible at full length for him to
    // climb.
    if (indantceNum == 4) {
        climbHair();
        return;
    }
    setZIndex(men.get(), getZIndex(toufa.get()));
    // Back to the shortest, one length a tenth of a second.
    for (int k = indantceNum - 1, i = 1; k >= 0; --k, ++i) {
        // Copied for the lambda, since k moves on. From length 3 the frames for 2, 1 and 0 follow
        // after 0.1, 0.2 and 0.3 seconds; from length 0 nothing is queued.
        int frame = HAIR_FRAMES[k];
        windBack.push_back(setTimeout(0.1 * i, [this, frame] { toufa->gotoAndStop(frame); }));
    }
    isTouchTF = false;
    toufa->setTouchable(true);
    toufa->setAlpha(0);
    // Must come after the loop, which counts down from this value.
    indantceNum = 0;
}

// He climbs the ladder, it cracks under him, and he comes down with it.
void GameSceneTryst::ladder() {
    beginRoute()
        .then([this] { tumbo->gotoAndPlay("zhuanshen"); })
        .tween(tumbo, 0.5, {{"x", tumbo->x() + 60}})
        .then([this] {
            // The tween took him 60 to the right; the climbing clip starts from his original x.
            tumbo->setX(tbPoint.x);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("pa");
        })
        .atFrame(tumbo, 81)
        .then([this] { tizi->gotoAndPlay("duan"); })
        .wait(0.8)
        .then([this] {
            playEffect(SURPRISE);
            han->setVisible(true);
        })
        .tween(han, 1.2, {{"y", han->y() + 14}})
        .wait(0.3)
        .then([this] {
            han->setVisible(false);
            playEffect(LADDER_BREAKS);
            tizi->setLoop(false);
            tizi->gotoAndPlay("ta");
            tumbo->gotoAndPlay("shuaidie");
            playEffect(CRYING);
        })
        .wait(1.2)
        .lose("但凡长点脑子，都不会碰这破梯子！");
}

// He knocks; the servant opens up, threatens him, slams the door and he flies off.
void GameSceneTryst::door() {
    // The tween's targets are worked out from his position at the tap, while the chain is built.
    beginRoute()
        .then([this] {
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("sqmove");
        })
        .tween(tumbo, 1.2, {{"x", tumbo->x() - 20}, {"y", tumbo->y() - 40}})
        .then([this] {
            tumbo->gotoAndPlay("qiaomen");
            playEffect(KNOCKING);
        })
        .wait(1.2)
        .then([this] {
            tumbo->gotoAndPlay("xiong");
            playEffect(DOOR_OPEN);
            men->setLoop(false);
            men->gotoAndPlay("open");
            bubble = createDialog("blue", "再敢来骚扰我家小姐，把你打成肉饼！", 21, false);
            if (bubble) {
                bubble->setPosition(men->x() - 70, men->y() - 40);
                spr_game->addChild(bubble);
            }
        })
        .wait(1.6)
        .then([this] {
            // Dropped and cleared before the slam, so the threat is gone when the door shuts.
            drop(bubble);
            bubble = nullptr;
            playEffect(DOOR_SLAM);
            men->gotoAndPlay("normal");
        })
        .wait(0.1)
        .then([this] {
            playEffect(SCREAM);
            // The flight is four short clips a tenth of a second apart; he disappears half a
            // second after the first.
            tumbo->gotoAndPlay("f1");
        })
        .wait(0.1)
        .then([this] { tumbo->gotoAndPlay("f2"); })
        .wait(0.1)
        .then([this] { tumbo->gotoAndPlay("f3"); })
        .wait(0.1)
        .then([this] { tumbo->gotoAndPlay("f4"); })
        .wait(0.2)
        .then([this] { tumbo->setVisible(false); })
        .wait(1)
        .lose("我……我还会回来的！");
}

// A cold gust blows the flowerpot off the sill onto his head.
void GameSceneTryst::flowerpot() {
    // The waits on the pot's clip rise from frame 19 to 93 and follow a single pass with looping
    // off, so wind and sounds keep step with the fall. A new wait has to be put in frame order.
    beginRoute()
        .then([this] {
            feng->setVisible(true);
            playEffect(WIND);
            feng->gotoAndPlay("normal");
        })
        .wait(0.2)
        .then([this] {
            feng->gotoAndPlay("feng2");
            hua->setLoop(false);
            hua->gotoAndPlay("shuai");
        })
        .atFrame(hua, 19)
        .then([this] { feng->gotoAndPlay("feng3"); })
        .atFrame(hua, 35)
        .then([this] { feng->setVisible(false); })
        .atFrame(hua, 53)
        .then([this] { playEffect(THROWN_DOWN); })
        .atFrame(hua, 83)
        .then([this] { playEffect(SCREAM); })
        .atFrame(hua, 93)
        .then([this] {
            playEffect(SHATTER);
            tumbo->gotoAndPlay("yun");
            hua->gotoAndPlay("sui");
        })
        .wait(1.8)
        .then([this] { tumbo->gotoAndPlay("die"); })
        .wait(0.8)
        .lose("恭喜你，喜中头彩！");
}

// The hair reaches the ground: he climbs it, hops onto the balcony and she kisses him.
void GameSceneTryst::climbHair() {
    beginRoute()
        .then([this] {
            tumbo->gotoAndPlay("pashengzi");
            setZIndex(tumbo.get(), getZIndex(hua.get()));
        })
        .tween(tumbo, 2.4, {{"y", tumbo->y() - 280}})
        .then([this] {
            // The jump clip is played from ground height, so the 280 climbed is taken back first.
            // The balcony height is then counted from the ground too: starting at y 600 he climbs
            // to 320, returns to 600 and lands at 290.
            tumbo->setY(tbPoint.y);
            tumbo->gotoAndPlay("tiao");
        })
        .wait(0.3)
        .then([this] {
            tumbo->setY(tumbo->y() - 310);
            toufa->setVisible(false);
            setZIndex(tumbo.get(), getZIndex(lan.get()));
            playEffect(GLOW);
            tumbo->gotoAndPlay("normal");
        })
        .wait(0.5)
        .then([this] {
            girl->setLoop(false);
            girl->gotoAndPlay("wen");
        })
        .atFrame(girl, 92)
        .then([this] {
            love->setPosition(girl->x() + 20, girl->y() + 50);
            love->setScale(0.03);
            love->setVisible(true);
            playEffect(BLOWN_KISS);
        })
        .step([this](Route::Next next) {
            // Written as a step, not a plain tween, so that the heart's position is read when the
            // step runs, after it has been placed beside her. With her at (500, 300) it starts at
            // (520, 350) and drifts to (450, 320). The route goes on once the tween calls next.
            animate(love, 1, {{"scale", 0.2}, {"x", love->x() - 70}, {"y", love->y() - 30}})->setOnComplete(next);
        })
        .then([this] {
            tumbo->setY(tbPoint.y);
            tumbo->gotoAndPlay("happy");
            playEffect(SLY_LAUGH);
        })
        .step([this](Route::Next next) {
            // Also reads the position late, so it carries on from where the first drift ended:
            // (450, 320) becomes (550, 140).
            animate(love, 1.4, {{"scale", 0.6}, {"x", love->x() + 100}, {"y", love->y() - 180}})->setOnComplete(next);
        })
        .wait(0.6)
        .win("待你长发及地，我便爬你墙头可好？");
}

}  // namespace mipo
