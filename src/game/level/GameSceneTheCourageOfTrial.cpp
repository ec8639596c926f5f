/*
 * Builds the scene from spr_gameScene, binds its parts and gives three taps and one drop a timed
 * route each, which ends in a win or a loss. A route is a chain of steps built in one go when the
 * player acts; the lambdas in it run later, and meanwhile branches carry sounds and reactions
 * beside the main line. The routes share the bubble field: say creates and places a bubble, and
 * dropBubble has to clear it before another is shown, because assigning a new one forgets the old.
 */
#include "game/level/GameSceneTheCourageOfTrial.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneTheCourageOfTrial";

const char* CHEER = "加油！勇敢跳吧！";
const char* gameOverString1 = "手太欠了，又把主角送进了鳄鱼嘴！";
const char* gameOverString2 = "爱情诚可贵，生命价更高！";
const char* gameOverString3 = "吊在半空哭鼻子，脸都丢光了……";
const char* gameWinString = "呸，本鳄鱼可不吃素！";

}  // namespace

GameSceneTheCourageOfTrial::GameSceneTheCourageOfTrial() : LevelRef(TAG, levelAssets(TAG, {"oh", "duang"})) {}

void GameSceneTheCourageOfTrial::onInit() {
    bubble = nullptr;
    createGreenBg();
    ggame = createSprite("spr_gameScene");
    if (!ggame) return;
    addChild(ggame);
    align(ggame.get());

    if (!bindParts(ggame.get(), {{"mipo", mipo}, {"yubing", yubing}, {"eyu", eyu}, {"rode", rode}, {"cao", cao}}))
        return;
    yubing->gotoAndPlay("standby");
    eyu->gotoAndPlay("standby");
    mipo->gotoAndPlay("standby");
    rode->gotoAndStop(0);
    // Bubble positions are worked out from her live x, so this shift carries over to them.
    yubing->setX(yubing->x() - 20);

    setContainerIsNullTouch(ggame.get());
    setContainerTouchGroup(ggame.get());
    onTaps({{"yubing", [this] { cheeredJump(); }}, {"eyu", [this] { coward(); }}, {"rode", [this] { ropeLoose(); }}});
    // The weed is raised while held; a drop anywhere but on the hero puts it
    // straight back where it lay, at its old depth.
    DragOptions weed;
    weed.backTime = 0;
    weed.raise = true;
    dropDrag(
        cao,
        [this] {
            // The answer decides the weed's fate: false sends it back, true leaves it on the hero,
            // where the route then hides it.
            if (!hitObjects(mipo.get(), cao.get())) return false;
            disguisedJump();
            return true;
        },
        weed);
}

// In his weed disguise he jumps at her cheer; the crocodile sniffs at the
// "plant" bouncing over it and swims off.
void GameSceneTheCourageOfTrial::disguisedJump() {
    beginRoute()
        .then([this] {
            cao->setVisible(false);
            mipo->gotoAndStop("win");
            bubble = say("blue", CHEER, 22, [this](double w, double h) {
                return engine::Point{besideGoddessX(w) + 30, yubing->y() - yubing->height() - h - 20};
            });
            // The script sits on frame 130 and jumps to index 100, which is frame 101, so the
            // bounce repeats frames 101 to 130 until the route ends. It is set before the win clip
            // starts.
            addScript(mipo, over1F - 1, [this] { mipo->gotoAndPlay(over1F - 31); });
        })
        .wait(1.5)
        .then([this] {
            dropBubble();
            rode->setVisible(false);
            mipo->gotoAndPlay("win");
            yubing->gotoAndPlay("smile");
        })
        .meanwhile([this](Route& side) { side.wait(0.2).then([this] { playEffect(ROPE); }); })
        .wait(0.5)
        .then([this] {
            bubble = say("blue", "草？？", 24, [this](double, double h) { return engine::Point{eyu->x() + 20, eyu->y() - h}; });
        })
        .wait(1.5)
        .then([this] { dropBubble(); })
        .tween(eyu, 3, {{"x", 400}})
        .then([this] { playEffect(SLY_LAUGH); })
        .wait(2)
        .win(gameWinString);
}

// Cheered on undisguised, he jumps; the crocodile lunges and he is left
// dangling over its jaws, crying.
void GameSceneTheCourageOfTrial::cheeredJump() {
    beginRoute()
        .then([this] {
            bubble = say("blue", CHEER, 22, [this](double w, double h) {
                return engine::Point{besideGoddessX(w), yubing->y() - yubing->height() - h - 20};
            });
            // The same kind of loop with winF: from frame 80 back to index 50, so he dangles
            // through frames 51 to 80.
            addScript(mipo, winF - 1, [this] { mipo->gotoAndPlay(winF - 31); });
        })
        .meanwhile([this](Route& side) {
            // Frame 49 lies before the loop's first frame, 51, so the dangling never passes it
            // again. The branch is set up during the wait and fires once the over3 clip, started
            // two seconds later, gets there.
            side.atFrame(mipo, 49).then([this] {
                playEffect(CRY);
                playEffect(ROPE);
                eyu->gotoAndPlay("yummy");
                yubing->gotoAndPlay("wuyu");
            });
        })
        .wait(2)
        .then([this] {
            dropBubble();
            rode->setVisible(false);
            mipo->gotoAndPlay("over3");
        })
        .wait(5)
        .lose(gameOverString3);
}

// The crocodile licks its lips; the hero bolts and the goddess calls him a coward.
void GameSceneTheCourageOfTrial::coward() {
    beginRoute()
        .then([this] {
            eyu->gotoAndPlay("yummy");
            mipo->setLoop(false);
        })
        .wait(1)
        .then([this] {
            playEffect(SCREAM);
            mipo->gotoAndPlay("run");
            bubble = say("green", "切，胆小鬼！", 22, [this](double w, double h) {
                return engine::Point{besideGoddessX(w), yubing->y() - yubing->height() - h};
            });
            yubing->gotoAndPlay("wuyu");
        })
        .tween(mipo, 2, {{"x", 420}})
        .then([this] { drop(mipo); })
        .wait(1)
        .lose(gameOverString2);
}

// The rope comes undone; the crocodile swims up with its mouth open and he
// drops straight in.
void GameSceneTheCourageOfTrial::ropeLoose() {
    // The end of the fall is awaited as the clip's last frame but one, and totalFrames is read
    // while the chain is being built, not when he falls.
    beginRoute()
        .then([this] {
            rode->gotoAndStop(1);
            // The crocodile's place is read once, before its tween starts, so bubble and crocodile
            // are both offset from the same point and stay together over the same one second.
            double x = eyu->x(), y = eyu->y();
            bubble = say("blue", "开饭咯～", 24, [x, y](double, double h) { return engine::Point{x + 20, y - h}; });
            // It rides along with the crocodile: 60 right and 40 up.
            if (bubble) animate(bubble, 1, {{"x", bubble->x() + 60}, {"y", bubble->y() - 40}});
            animate(eyu, 1, {{"x", x + 60}, {"y", y - 40}});
        })
        .meanwhile([this](Route& side) {
            side.atFrame(mipo, over1F + 10).then([this] { yubing->gotoAndPlay("shock"); });
        })
        .wait(0.8)
        .then([this] {
            rode->setVisible(false);
            mipo->setLoop(false);
            mipo->gotoAndPlay("over1");
            dropBubble();
            playEffect(SCREAM);
            playEffect(EATEN);
            // One above the hero, so the crocodile is drawn over him and he vanishes into its
            // mouth.
            setZIndex(eyu.get(), getZIndex(mipo.get()) + 1);
        })
        .meanwhile([this](Route& side) { side.wait(0.5).then([this] { eyu->gotoAndPlay("openMouse"); }); })
        .atFrame(mipo, mipo->totalFrames() - 1)
        .wait(0.5)
        .then([this] {
            eyu->gotoAndPlay("standby");
            mipo->setVisible(false);
        })
        .wait(2)
        .lose(gameOverString1);
}

// Returns null when no dialog could be made, so callers that go on to use the bubble have to check
// it.
engine::MovieClipPtr GameSceneTheCourageOfTrial::say(const std::string& color, const std::string& text, double size,
                                                     const std::function<engine::Point(double, double)>& topLeft) {
    auto d = createDialog(color, text, size, false);
    if (!d) return nullptr;
    ggame->addChild(d);
    // Measured in the scene's coordinates, after the bubble has joined it, because topLeft answers
    // in those same coordinates.
    engine::Rect b = d->boundsIn(ggame.get());
    engine::Point p = topLeft(b.width, b.height);
    // The bubble's origin need not be its top left corner, so it is moved by the gap between the
    // wanted corner and the present one. With x at 100, bounds starting at 80 and a wanted 200, x
    // becomes 220 and the bounds start at 200.
    d->setPosition(d->x() + p.x - b.x, d->y() + p.y - b.y);
    return d;
}

void GameSceneTheCourageOfTrial::dropBubble() {
    drop(bubble);
    // Cleared so that the field does not keep pointing at a bubble already dropped.
    bubble = nullptr;
}

double GameSceneTheCourageOfTrial::besideGoddessX(double bubbleWidth) const {
    // Takes her x as the middle of her width, so the bubble's right edge meets her left edge. With
    // x 400, width 80 and a bubble 150 wide the result is 400 - 40 - 150 = 210.
    return yubing->x() - yubing->width() / 2 - bubbleWidth;
}

}  // namespace mipo
