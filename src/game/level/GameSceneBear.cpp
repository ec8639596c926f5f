/*
 * Plays a scene in which the player's tap picks the outcome. onInit binds the clips and hangs
 * handlers on four parts; each handler builds a route, a queue of timed steps that moves clips
 * about, and most of these routes end in a loss or a win. The hive is different: its tap sets
 * isFW, which makes the lake answer, and arms a delayed strike that is kept in stings. hideInLake
 * cancels those strikes on its way to the win, while stung takes over when the time runs out
 * first.
 */
#include "game/level/GameSceneBear.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneBear";
constexpr int FRONT = 1000;  // a child index past the last: the top of the scene


void moveBy(engine::DisplayObject* obj, double dx, double dy) { obj->setPosition(obj->x() + dx, obj->y() + dy); }
}  // namespace

GameSceneBear::GameSceneBear()
    : LevelRef(TAG, levelAssets(TAG, {"xun", "xiongjiao", "mifeng", "luoshui", "lasihou", "canjiao"})) {}

void GameSceneBear::onInit() {
    // onInit runs again whenever the scene arrives on the display, so what an earlier run left
    // behind is cleared before the taps are hooked up.
    isFW = false;
    beeDrops = 0;
    stings.clear();
    bubble = nullptr;
    swarmSound = -1;
    if (auto bg = createYellowBg()) setChildIndex(bg.get(), 0);
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    align(spr_game.get());

    // The scene's mf1 and mf2 land in fm1 and fm2. If binding fails, onInit stops here, before any
    // of these pointers is used.
    if (!bindParts(spr_game.get(), {{"tumbo", tumbo}, {"girl", girl}, {"xiong", xiong}, {"bee", bee}, {"bee2", bee2},
                                    {"bee3", bee3}, {"fengwo", fengwo}, {"dadou", dadou}, {"qiwei", qiwei},
                                    {"mf1", fm1}, {"mf2", fm2}, {"shi", shi}, {"hu", hu}}))
        return;
    for (auto& mc : {tumbo, girl, xiong, bee, bee2, bee3, fengwo, dadou}) mc->gotoAndPlay("normal");
    int i = 0;
    // Starting heights are stored in the order bee, bee2, bee3. knockHive walks the same order, so
    // the two loops must stay in step.
    for (auto& b : {bee, bee2, bee3}) {
        b->setTouchable(false);
        beeY[i++] = b->y();
    }
    for (auto& o : std::initializer_list<engine::DisplayObject*>{dadou.get(), qiwei.get(), fm1.get(), fm2.get(), shi.get()}) {
        o->setVisible(false);
        o->setTouchable(false);
    }

    // isFW is read when the lake is tapped, not when the handler is made, so a tap before the hive
    // has fallen does nothing.
    onTaps({{"xiong", [this] { mauled(); }},
            {"tumbo", [this] { playDead(); }},
            {"fengwo", [this] { knockHive(); }},
            {"hu", [this] { if (isFW) hideInLake(); }}});
}

// The bear charges and mauls the hero while the goddess stands frozen.
void GameSceneBear::mauled() {
    // The start position is read before the route is built, so the charge ends 50 left of and 170
    // above where the bear stood when tapped.
    double x = xiong->x(), y = xiong->y();
    beginRoute()
        .then([this] { xiong->gotoAndPlay("run"); })
        .meanwhile([this](Route& r) { r.wait(0.3).then([this] { tumbo->gotoAndStop(1); }); })
        .tween(xiong, 1.2, {{"x", x - 50}, {"y", y - 170}})
        .then([this] {
            setZIndex(tumbo.get(), getZIndex(xiong.get()));
            xiong->gotoAndPlay("zhua");
            playEffect(BLOWS);
        })
        .wait(0.3)
        .then([this] {
            // dadou takes the bear's place for 1.2 s: one is shown as the other is hidden, and the
            // next step swaps them back.
            dadou->setVisible(true);
            playEffect(SCREAM);
            xiong->setVisible(false);
            setZIndex(dadou.get(), getZIndex(tumbo.get()));
            girl->gotoAndStop(0);
        })
        .wait(1.2)
        .then([this] {
            tumbo->setX(tumbo->x() - 50);
            tumbo->gotoAndPlay("die");
            xiong->gotoAndStop(0);
            setZIndex(xiong.get(), getZIndex(tumbo.get()));
            xiong->setVisible(true);
            dadou->setVisible(false);
        })
        .wait(0.6)
        .lose("看见我还不跑，居然还敢戳我！");
}

// Both play dead: the bear sniffs past, relieves itself beside them and the
// smell knocks them out for real.
void GameSceneBear::playDead() {
    // Both walks of the bear are measured from this starting point: first to (x + 320, y - 180),
    // later on to x + 470 at the same height, which is 150 further right.
    double x = xiong->x(), y = xiong->y();
    beginRoute()
        .then([this] {
            tumbo->gotoAndPlay("han");
            girl->gotoAndStop(0);
            bubble = createDialog("blue", "快装死！熊不吃死人！", 23, false);
            if (bubble) {
                bubble->setPosition(tumbo->x() - 130, tumbo->y());
                spr_game->addChild(bubble);
            }
        })
        .wait(1.4)
        .then([this] {
            drop(bubble);
            bubble = nullptr;
            tumbo->setY(tumbo->y() + 30);
            setZIndex(tumbo.get(), getZIndex(girl.get()));
            tumbo->gotoAndPlay("zhuang");
            girl->gotoAndPlay("zhuang");
        })
        .wait(0.5)
        .then([this] { xiong->gotoAndPlay("run"); })
        .tween(xiong, 2, {{"x", x + 320}, {"y", y - 180}})
        .then([this] {
            // The squat is drawn where the walk ended: the clip's origin steps back for it.
            moveBy(xiong.get(), -270, 180);
            // "lasi" must run through once for frame XF_leave to end the wait below. Looping is
            // switched on again with "run", and the shift of (-270, 180) is undone there too, so
            // the next tween starts where the walk had ended.
            xiong->setLoop(false);
            xiong->gotoAndPlay("lasi");
            playEffect(RELIEF);
        })
        .atFrame(xiong, XF_leave)
        .then([this] {
            shi->setX(shi->x() + 48);
            shi->setVisible(true);
            moveBy(xiong.get(), 270, -180);
            xiong->setLoop(true);
            xiong->gotoAndPlay("run");
        })
        .tween(xiong, 1, {{"x", x + 470}, {"y", y - 180}})
        .then([this] {
            // Placed from where shi lies after its own shift of 48, so the two stay together if
            // that shift changes.
            qiwei->setPosition(shi->x() - 90, shi->y() - 80);
            setZIndex(qiwei.get(), getZIndex(tumbo.get()));
            qiwei->setVisible(true);
            qiwei->gotoAndPlay("normal");
            playEffect(STENCH);
        })
        .wait(1)
        .then([this] {
            qiwei->setVisible(false);
            tumbo->gotoAndPlay("choudie");
            girl->gotoAndPlay("choudie");
        })
        .wait(0.8)
        .lose("再装下去，就真的被熏死了！");
}

// The hive drops and the bees come down; the swarm strikes 2 s later unless a
// route has been decided by then. Each tap arms its own strike.
void GameSceneBear::knockHive() {
    isFW = true;
    // A hive already lying on the ground stays there.
    if (fengwo->currentLabel() != "di") {
        fengwo->setLoop(false);
        fengwo->gotoAndPlay("di");
    }
    ++beeDrops;
    int i = 0;
    // The target comes from the stored height and the number of drops, not from where the bee is
    // now. A bee that started at 200 goes to 300 on the first tap and 400 on the second, even if
    // the second tap interrupts the first move.
    for (auto& b : {bee, bee2, bee3}) animate(b, 0.25, {{"y", beeY[i++] + 100 * beeDrops}}, "easeOut");
    Route& r = route();
    r.wait(LAKE_WINDOW).then([this] {
        if (!isOver) stung();
    });
    // The handle is kept so that hideInLake can cancel the wait. A later tap does not extend an
    // earlier one: after taps at 0 s and 1.5 s the first strike is still due at 2 s.
    stings.push_back(r.shared_from_this());
}

void GameSceneBear::stung() {
    beginRoute()
        .then([this] {
            fm1->setVisible(true);
            // The shifts of fm1 follow its changes of clip and build on each other: (-20, -10),
            // (20, -20) and (-8, 30) leave it 8 left of its start, at its old height.
            moveBy(fm1.get(), -20, -10);
            fm1->gotoAndPlay("normal");
        })
        .wait(1)
        .then([this] {
            moveBy(fm1.get(), 20, -20);
            fm1->gotoAndPlay("chu");
            // The sound's id is kept because a later step has to stop the swarm by it.
            swarmSound = playEffect(SWARM);
            for (auto& b : {bee, bee2, bee3}) b->setVisible(false);
        })
        .wait(0.2)
        .then([this] {
            moveBy(fm1.get(), -8, 30);
            fm1->gotoAndPlay("zhe");
            fm2->setVisible(true);
            fm2->gotoAndPlay("normal");
        })
        .wait(1.2)
        .then([this] {
            removeSoundFormID(swarmSound);
            fm1->setVisible(false);
            fm2->setVisible(false);
            setZIndex(tumbo.get(), getZIndex(girl.get()));
            tumbo->gotoAndPlay("zhedie");
            girl->gotoAndPlay("zhedie");
        })
        .wait(0.5)
        .lose("排好队，打针时间到！");
}

// He drags the goddess into the lake; the bear goes for the honey and gets the swarm.
void GameSceneBear::hideInLake() {
    // The hero's start serves twice: his dash is measured from it, and the bear later runs to a
    // height 50 above it. The bear's own start gives just the x of its runs.
    double x = tumbo->x(), y = tumbo->y();
    double bx = xiong->x();
    beginRoute()
        .then([this] {
            // Strikes still waiting go first, so that none comes due during the dive.
            for (auto& s : stings) s->cancel();
            stings.clear();
            girl->setVisible(false);
            tumbo->gotoAndPlay("lazhezou");
        })
        .tween(tumbo, 1, {{"x", x - 100}, {"y", y - 30}})
        .tween(tumbo, 0.1, {{"x", x - 120}, {"y", y - 130}})
        .tween(tumbo, 0.1, {{"x", x - 170}, {"y", y - 80}})
        .then([this, x, y] {
            // The dash had carried him to (x - 170, y - 80). The jump clip is played from his
            // starting place instead, so position and clip change in the same step.
            tumbo->setPosition(x, y);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("tiaojinqu");
            playEffect(SPLASH);
        })
        .atFrame(tumbo, TBF_peek)
        .then([this] {
            // Looping was off so that "tiaojinqu" could reach TBF_peek in a single pass; "luchu"
            // has to loop while the bear's part plays out.
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("luchu");
        })
        .wait(0.3)
        .then([this] {
            xiong->gotoAndPlay("run");
            setZIndex(xiong.get(), getZIndex(fengwo.get()));
        })
        .tween(xiong, 1.5, {{"x", bx + 120}, {"y", y - 50}})
        .then([this] {
            xiong->gotoAndPlay("zhua");
            fm1->setVisible(true);
            moveBy(fm1.get(), 10, -40);
            fm1->gotoAndPlay("chu");
            swarmSound = playEffect(SWARM);
            for (auto& b : {bee, bee2, bee3}) b->setVisible(false);
        })
        .wait(0.2)
        .then([this] {
            moveBy(fm1.get(), 10, -17);
            fm1->gotoAndPlay("zhe");
            playEffect(HOWL);
            xiong->gotoAndPlay("ding");
        })
        .wait(1.2)
        .then([this] {
            removeSoundFormID(swarmSound);
            fm1->setVisible(false);
            setZIndex(xiong.get(), FRONT);
        })
        .tween(xiong, 1.5, {{"x", bx + 420}, {"y", y - 50}})
        .wait(0.6)
        .win("虎口脱险算什么，我这是熊口脱险！");
}

}  // namespace mipo
