/*
 * Plays a timed level in which a boat springs three leaks that fingers must hold shut. onInit()
 * binds the parts and starts starEvent(), a scripted route that rows, opens the leaks in turn and
 * then sets isPressing, from which point onTouch() feeds the finger tracker. The tracker's
 * callbacks hide or re-show the leak under a finger and check the finger count: three, confirmed a
 * second later, leads to plugged(), while another count at the time limit leads to sink(). A tap
 * on the lake during the rowing goes to seaDragon() instead.
 */
#include "game/level/GameSceneRowing.h"

#include <algorithm>
#include <numbers>

#include "engine/display/Stage.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneRowing";
constexpr double LEAK_RESHOW = 2;  // a released leak sprays again after this long

}  // namespace

GameSceneRowing::GameSceneRowing()
    : LevelRef(TAG, levelAssets(TAG, {"ku", "luoshui", "penshui", "huaquan", "chenchuan"})) {}

void GameSceneRowing::onInit() {
    // The backdrop behind the scene, centred and covering the stage: fingers
    // on the lake land on it once the lake takes no touches, and still count.
    if (auto bg = createGreenBg()) {
        double w = bg->width(), h = bg->height();
        bg->setPivotX(w / 2);
        bg->setPivotY(h / 2);
        // The larger ratio wins so that neither side is left bare, and the backdrop is never
        // shrunk. A 640 by 960 picture on a 768 by 1024 stage has ratios 1.2 and 1.07 and is
        // scaled by 1.2.
        bg->setScale(std::max({1.0, Game::stage().stageWidth() / w, Game::stage().stageHeight() / h}));
        align(bg.get());
    }
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 20.0, 50.0);

    if (!bindParts(spr_game.get(), {{"tb", tumbo}, {"girl", girl}, {"dragon", dragon}, {"jiang", jiang},
                                    {"water", water}, {"bolang", shuibo}, {"ship", ship}, {"p1", p1}, {"p2", p2},
                                    {"p3", p3}, {"haishui", haishui}}))
        return;
    for (auto& mc : {tumbo, girl, dragon, jiang, water, shuibo, ship, p1, p2, p3}) mc->gotoAndPlay("normal");
    for (auto& mc : {tumbo, girl, dragon, jiang, water, shuibo}) mc->setTouchable(false);
    for (auto& mc : {dragon, water, p1, p2, p3}) mc->setVisible(false);
    for (auto& mc : {p1, p2, p3}) mc->setTouchGroup(true);
    // Starting places for moveFromHome(), taken before anything has moved. The keys are raw
    // pointers, and the members keep those clips alive.
    for (auto& mc : {tumbo, girl, dragon}) home[mc.get()] = {mc->x(), mc->y()};

    touchesList.onDown = [this](const FingerTracker::Finger& f) {
        setDisplay(f, "display");
        numEvent();
    };
    touchesList.onUp = [this](const FingerTracker::Finger& f) { setDisplay(f, "play"); };
    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    onTaps({{"haishui", [this] { seaDragon(); }}});
    starEvent();
}

// Timeline in seconds: p1 opens at 5, p2 at 6.2 and p3 at 7.4; fingers count from 9.2, and the
// limit falls at 19.2.
void GameSceneRowing::starEvent() {
    route()
        .then([this] { huaquan = playEffect(ROWING); })
        .wait(5)
        .then([this] {
            // The lake stops answering once the first leak opens, which ends the chance of waking
            // the dragon.
            haishui->setTouchable(false);
            ship->setTouchable(false);
            removeSoundFormID(huaquan);
            penshui = playEffect(SPRAY);
            p1->setVisible(true);
            tumbo->gotoAndPlay("ku");
            jiang->gotoAndStop(24);
            girl->gotoAndPlay("haipa");
        })
        .wait(0.6)
        .then([this] {
            water->setVisible(true);
            water->gotoAndPlay("normal");
        })
        .wait(0.6)
        .then([this] { p2->setVisible(true); })
        .wait(0.6)
        .then([this] { water->gotoAndPlay("water2"); })
        .wait(0.6)
        .then([this] {
            setZIndex(girl.get(), getZIndex(p3.get()));
            p3->setVisible(true);
        })
        .wait(0.6)
        .then([this] { water->gotoAndPlay("water3"); })
        .wait(1.2)
        .then([this] {
            water->gotoAndPlay("water4");
            isPressing = true;
        })
        .wait(10)
        .then([this] {
            // With three fingers down at this moment the boat is spared and the outcome rests with
            // the one-second check started by numEvent(). A third finger landing at 18.7 is
            // confirmed at 19.7.
            if (touchesList.count() != 3) sink();
        });
}

void GameSceneRowing::onTouch(const engine::TouchEvent& e) {
    // Touches before the last leak has opened never reach the tracker, nor do those after an
    // ending has begun.
    if (!isPressing || isOver) return;
    touchesList.update(e, this);
}

// Gives 0, 1 or 2 for p1, p2 or p3, and -1 when the finger is on none. The touched object's
// ancestors are tried first, because the finger may have landed on a part inside a leak.
int GameSceneRowing::leakOf(const FingerTracker::Finger& f) const {
    engine::DisplayObject* leaks[] = {p1.get(), p2.get(), p3.get()};
    auto touched = f.target.lock();
    for (const auto* o = touched.get(); o; o = o->parent())
        for (int i = 0; i < 3; ++i)
            if (o == leaks[i]) return i;
    for (int i = 0; i < 3; ++i) {
        auto* leak = leaks[i];
        // This pass finds leaks a finger has already hidden, which the ancestor walk misses when
        // the touch landed on something behind them. Without a parent and a stage there is no box
        // to compare.
        if (leak->visible() || !leak->parent() || !leak->stage()) continue;
        engine::Rect b = leak->boundsIn(leak->stage());
        if (b.contains(f.at.x, f.at.y)) return i;
    }
    return -1;
}

void GameSceneRowing::setDisplay(const FingerTracker::Finger& f, const std::string& state) {
    int i = leakOf(f);
    if (i < 0) return;
    engine::MovieClipPtr leak = i == 0 ? p1 : i == 1 ? p2 : p3;
    unsigned& reshow = i == 0 ? s1 : i == 1 ? s2 : s3;
    // A pending re-show must go first. Released at 1 s, a leak would spray again at 3 s; pressed
    // again at 2 s, it would burst out under the finger if that timer were still running.
    removeTimeout(reshow);
    reshow = 0;
    if (state == "display") {
        leak->setVisible(false);
        return;
    }
    // Held weakly so that the timer does not keep alive a leak that has been dropped in the
    // meantime.
    std::weak_ptr<engine::MovieClip> weak = leak;
    reshow = setTimeout(LEAK_RESHOW, [weak] {
        if (auto l = weak.lock()) l->setVisible(true);
    });
}

void GameSceneRowing::numEvent() {
    if (touchesList.count() != 3) return;
    removeSoundFormID(penshui);
    // The count is read again after a second, so a brief touch of three fingers does not win.
    // Lifting one and putting it back starts a further check.
    setTimeout(1, [this] {
        if (touchesList.count() == 3) plugged();
    });
}

// Every leak held shut for a second: the jets stop and the two laugh it off.
void GameSceneRowing::plugged() {
    // More than one check from numEvent() can be pending; those arriving after an ending has begun
    // stop here.
    if (isOver) return;
    // Clears the re-show timers too, which could otherwise bring a leak back after it was plugged.
    removeAllTimeout();
    beginRoute()
        .then([this] {
            for (auto& p : {p1, p2, p3}) p->setVisible(false);
        })
        .wait(0.6)
        .then([this] {
            for (auto& p : {p1, p2, p3}) drop(p);
            playEffect(SNIGGER);
            tumbo->gotoAndPlay("happy");
            girl->gotoAndPlay("xiao");
        })
        .wait(2)
        .win("小伙子，手法不错嘛！");
}

// The lake tapped while rowing: a sea dragon comes up and tips the boat over.
void GameSceneRowing::seaDragon() {
    haishui->setTouchable(false);
    removeAllTimeout();
    beginRoute()
        .wait(0.6)
        .then([this] {
            dragon->setVisible(true);
            dragon->gotoAndPlay("normal");
        })
        .wait(0.6)
        .then([this] {
            // Looping is off for the fall, so a short clip does not start over in mid-air; it is
            // turned on again for the crying in the water.
            tumbo->setLoop(false);
            jiang->setLoop(false);
            moveFromHome(dragon, -15, -90, 0, 0.3);
            tumbo->gotoAndPlay("ku");
            girl->gotoAndPlay("haipa");
        })
        .wait(0.4)
        .then([this] {
            dragon->gotoAndPlay("tui");
            playEffect(FALL_IN);
            ship->gotoAndPlay("fan");
            moveFromHome(tumbo, 60, 85, 45, 0.25);
            girl->setLoop(false);
            moveFromHome(girl, 100, 75, 45, 0.25);
        })
        .wait(0.3)
        .then([this] {
            playEffect(SINKING);
            jiang->setVisible(false);
            ship->gotoAndPlay("fanle");
            dragon->gotoAndPlay("happy");
            // Offsets count from home, not from the last place: after (60, 85) this goes to (-20,
            // 145), a step of 80 left and 60 down.
            moveFromHome(tumbo, -20, 145, 0, 0.2);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("no");
            moveFromHome(girl, 0, 75, 0, 0.2);
            playEffect(CRY);
            girl->setLoop(true);
            girl->gotoAndPlay("ku");
        })
        .wait(1.2)
        .lose("船上的朋友，下来玩呀！");
}

// Too few fingers when the time ran out: the boat goes down with both aboard.
void GameSceneRowing::sink() {
    removeAllTimeout();
    beginRoute()
        .then([this] {
            for (auto& p : {p1, p2, p3}) p->setTouchable(false);
            ship->gotoAndPlay("yan1");
            water->setVisible(false);
            jiang->setVisible(false);
            p2->setX(p2->x() + 100);
            p3->setX(p3->x() + 60);
            // The 0.8 s slide fits inside the one-second wait, so the leaks have come to rest
            // before the next step drops them.
            for (auto& p : {p1, p2, p3}) animate(p, 0.8, {{"y", p->y() + 70}});  // down with the hull
            tumbo->gotoAndPlay("no");
            moveFromHome(tumbo, 50, 100, 0, 0.4);
            girl->gotoAndPlay("ku");
            moveFromHome(girl, 0, 100, 0, 0.4);
        })
        .wait(1)
        .then([this] {
            girl->setVisible(false);
            tumbo->setVisible(false);
            removeSoundFormID(penshui);
            for (auto& p : {p1, p2, p3}) drop(p);
            playEffect(SINKING);
            ship->gotoAndPlay("yan3");
        })
        .wait(0.3)
        .then([this] {
            ship->setVisible(false);
            shuibo->gotoAndPlay("yan1");
        })
        .wait(0.3)
        .then([this] { shuibo->gotoAndPlay("yan2"); })
        .wait(0.3)
        .then([this] { shuibo->setVisible(false); })
        .wait(0.5)
        .lose("爱情的小船，说沉就沉！");
}

void GameSceneRowing::moveFromHome(const engine::MovieClipPtr& mc, double dx, double dy, double degrees,
                                   double time) {
    auto it = home.find(mc.get());
    if (it == home.end()) return;
    // Ends the clip's earlier move first, so two animations do not pull at the same position.
    removeAnimate(mc.get());
    // Degrees become radians here: 45 turns into about 0.785. The position is absolute, so
    // repeating a call does not add up.
    animate(mc, time,
            {{"x", it->second.x + dx}, {"y", it->second.y + dy}, {"rotation", degrees * std::numbers::pi / 180}},
            "easeOut");
}

}  // namespace mipo
