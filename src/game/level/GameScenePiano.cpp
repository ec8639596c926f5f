/*
 * Runs a level decided by taps on three parts of the scene: the lid, the keys and the trouser
 * pocket. onInit() lays out the scene, hides the effects and gives each part its handler. The lid
 * and the keys each start a losing route at once, while the pocket counts its taps in click and
 * moves from a glance to a playing recording to a stop. The second tap queues recital() behind a
 * wait, and the third cancels that wait through the weak pointer before the win is reached. The
 * ids in music and noiseId let a later step silence a sound an earlier one began.
 */
#include "game/level/GameScenePiano.h"

namespace mipo {

namespace {
const char* TAG = "GameScenePiano";
}  // namespace

GameScenePiano::GameScenePiano()
    : LevelRef(TAG, levelAssets(TAG, {"hedaocai", "zhangsheng", "ku", "zayin", "music", "jianjiao"})) {}

void GameScenePiano::onInit() {
    // The counters and the weak pointer start afresh here, so a repeated onInit() counts pocket
    // taps from zero again.
    click = 0;
    music = 0;
    noiseId = 0;
    waiting.reset();
    createYellowBg();
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    // The art puts the stage 550 units below the scene's middle.
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0, -550.0);

    // The part pointers are used without checks from here on, so a failed binding has to leave
    // before the loops below and before the handlers are registered.
    if (!bindParts(spr_game.get(), {{"tumbo", tumbo}, {"girl", girl}, {"gai", gai}, {"people", people},
                                    {"zaoyin", zaoyin}, {"yinfu", yinfu}, {"fuhao", fuhao}, {"huanhu", huanhu},
                                    {"dowm", dowm}, {"piao", piao}, {"han", han}, {"gunzi", gunzi},
                                    {"gangqin", gangqin}, {"jianpan", jianpan}, {"kuzi", kuzi}}))
        return;
    for (auto& mc : {tumbo, girl, gai, people}) mc->gotoAndPlay("normal");
    for (auto& mc : {zaoyin, yinfu, fuhao, huanhu, dowm}) {
        mc->gotoAndStop(0);
        mc->setVisible(false);
    }
    piao->setVisible(false);
    han->setVisible(false);
    // The casts give clips and images one common pointer type, which a braced list in a range-for
    // needs.
    for (auto* o : {static_cast<DisplayObject*>(tumbo.get()), static_cast<DisplayObject*>(gunzi.get()),
                    static_cast<DisplayObject*>(gangqin.get())})
        o->setTouchable(false);
    // The effects are decoration: the phone's screen and the notes over the
    // pocket must not swallow the taps meant for it.
    for (auto& mc : {zaoyin, yinfu, fuhao, huanhu, dowm, piao}) mc->setTouchable(false);
    han->setTouchable(false);

    onTaps({{"gai", [this] { lidFalls(); }}, {"jianpan", [this] { noise(); }}, {"kuzi", [this] { tapPocket(); }}});
}

engine::Point GameScenePiano::onLevel(double x, double y) const {
    // Goes through global coordinates so that the scene's scale and alignment are included. The
    // slap images need this because they become children of the level, not of spr_game.
    return globalToLocal(spr_game->localToGlobal({x, y}));
}

// The stick is knocked away and the lid slams shut on the hero's fingers.
void GameScenePiano::lidFalls() {
    // The tween's end is read from han while the chain is built, not when the step runs: a drop at
    // y 100 is sent to 140.
    beginRoute()
        .then([this] {
            gunzi->setVisible(false);
            playEffect(BANG);
            gai->gotoAndPlay("gai");
            girl->gotoAndPlay("ku");
            playEffect(LID_CRY);
            tumbo->gotoAndPlay("jiong");
            han->setVisible(true);
        })
        .tween(han, 2, {{"y", han->y() + 40}})
        .wait(0.3)
        .lose("这下是真·手残了……");
}

// He bangs the keys; the goddess covers her ears, marches over and slaps him off the bench.
void GameScenePiano::noise() {
    // The slap lands on the bench wherever the scene sits on a wide screen.
    palm = createCommonImg("left");
    manDie = createCommonImg("manDie");
    if (palm) {
        engine::Point p = onLevel(PALM_X, PALM_Y);
        palm->setPosition(p.x, p.y);
    }
    // Resting height for the two tweens at the end of the route. With flyY at 500 the hero first
    // goes to 460 while growing from 0.6 to full size, then sinks to 560.
    double flyY = 0;
    if (manDie) {
        engine::Point p = onLevel(FLY_X, FLY_Y);
        manDie->setPosition(p.x, p.y);
        manDie->setScale(0.6);
        flyY = p.y;
    }
    beginRoute()
        .then([this] {
            tumbo->gotoAndPlay("tanqin");
            noiseId = playEffect(NOISE);
            zaoyin->setVisible(true);
            zaoyin->gotoAndPlay("normal");
        })
        .wait(0.6)
        .then([this] {
            people->gotoAndPlay("han");
            girl->gotoAndPlay("wuerduo");
        })
        .wait(1.2)
        .tween(girl, 1.2, {{"x", girl->x() - 140}, {"y", girl->y() + 35}})
        .then([this] { girl->gotoAndPlay("sq"); })
        .wait(0.1)
        .then([this] {
            removeSoundFormID(noiseId);
            zaoyin->setVisible(false);
            playEffect(SLAP);
            if (palm) addChild(palm);
            tumbo->setVisible(false);
            kuzi->setVisible(false);  // the pocket goes with him
        })
        .wait(0.1)
        .then([this] {
            if (manDie) addChild(manDie);
            playEffect(CRY);
        })
        .tween(manDie, 0.3, {{"scaleX", 1}, {"scaleY", 1}, {"y", flyY - 40}})
        .tween(manDie, 2, {{"y", flyY + 60}})
        .lose("当我们是牛吗？对牛弹琴啊！");
}

void GameScenePiano::tapPocket() {
    // A small state machine: 1 glances, 2 plays, 3 stops. Later taps raise the count but match no
    // branch.
    ++click;
    if (click == 1) {
        fuhao->setVisible(true);
        tumbo->gotoAndStop(TBF_PEEK);
    } else if (click == 2) {
        // From here the pocket alone stays live; a tap on the keys or the lid would begin a losing
        // route while the wait for the applause is running.
        jianpan->setTouchable(false);
        gai->setTouchable(false);
        fuhao->gotoAndStop("nor2");
        tumbo->gotoAndPlay("tanqin");
        music = playEffect(RECORDING);
        yinfu->setVisible(true);
        yinfu->gotoAndPlay("normal");
        girl->gotoAndPlay("happy");
        // A plain route() rather than the beginRoute() the endings use, since the third tap must
        // still be able to come in during the wait.
        Route& wait = route();
        waiting = wait.shared_from_this();
        wait.wait(RECITAL_S).then([this] { recital(); });
    } else if (click == 3) {
        stopRecording();
    }
}

// The piece ends: the hero takes his bow to cheers and the goddess swoons.
void GameScenePiano::recital() {
    beginRoute()
        .then([this] {
            // Closes the pocket first, so that a late third tap cannot start stopRecording() over
            // the bow.
            kuzi->setTouchable(false);
            yinfu->setVisible(false);
            tumbo->gotoAndPlay("xiao");
            huanhu->setVisible(true);
            huanhu->gotoAndPlay("normal");
            playEffect(APPLAUSE);
            girl->gotoAndPlay("huachi");
            playEffect(SCREAM);
            people->gotoAndPlay("huanhu");
            piao->setVisible(true);
        })
        .wait(0.1)
        .then([this] {
            playEffect(SLY_LAUGH);
            piao->gotoAndPlay("piao");
        })
        .wait(2)
        .win("人生如戏，全靠演技！");
}

// A third tap stops the phone mid-piece, with the hero still miming.
void GameScenePiano::stopRecording() {
    beginRoute()
        .then([this] {
            fuhao->gotoAndStop("nor3");
            // Left running, the wait would still call recital() ten seconds after the second tap.
            // A stop at 8 s loses at 8 + 3.2 = 11.2 s, so the applause at 10 s would cut in first.
            if (auto w = waiting.lock()) w->cancel();
            yinfu->setVisible(false);
            removeSoundFormID(music);
        })
        .wait(0.8)
        .then([this] {
            girl->gotoAndPlay("ganga");
            people->gotoAndPlay("han");
        })
        .wait(0.6)
        .then([this] {
            dowm->setVisible(true);
            playEffect(BOO);
            dowm->gotoAndPlay("normal");
        })
        .wait(1)
        .then([this] {
            playEffect(CRY);
            tumbo->gotoAndPlay("ku");
        })
        .wait(0.8)
        .lose("场面一度十分尴尬……");
}

}  // namespace mipo
