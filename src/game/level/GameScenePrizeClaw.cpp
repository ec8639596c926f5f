/*
 * Plays a claw-machine level whose result hangs on whether a doll is grabbed while it dodges or
 * once it is dizzy. openCloseUp() shows the machine's inside and turns on the three dodging dolls;
 * a left-right shake switches the clip to its dizzy label and turns on the three dizzy ones. A tap
 * on a dodging doll goes to over() and loses, while a tap on a dizzy one goes to grab(), which
 * sets that doll's flag and calls allCaught() once the three flags are set. askGoddess() is a
 * separate losing route from the street.
 */
#include "game/level/GameScenePrizeClaw.h"

namespace mipo {

namespace {
const char* TAG = "GameScenePrizeClaw";

// The veil over the street while the close-up is open: it takes the touches
// of everything it covers.
constexpr double VEIL_W = 605, VEIL_H = 800;

const char* GODDESS_WANTS = "我要那个！";
const char* RIVAL_PAYS = "老板，这台机器我包了！";
const char* gameOverString1 = "有钱到没人性啊！";
const char* gameOverString2 = "羊驼：看，一字马！";
const char* gameOverString3 = "哎呀，缩头乌龟！";
const char* gameOverString4 = "这技术，简直太“鸟”了！";
const char* gameWinString = "娃娃机杀手，老板都哭了！";

}  // namespace

GameScenePrizeClaw::GameScenePrizeClaw()
    : LevelRef(TAG, levelAssets(TAG, {"wuyajiao", "shouyinji", "majiao", "jiqi"})) {}

void GameScenePrizeClaw::onInit() {
    createGreenBg();
    _game = addScene("spr_gameScene");
    if (!_game) return;
    align(_game.get());
    setContainerTouchGroup(_game.get());
    setContainerIsNullTouch(_game.get());

    if (!bindParts(_game.get(), {{"tumbo", tumbo}, {"yubing", yubing}, {"yangwei", yangwei}, {"boss", boss},
                                 {"prizeClaw_stand", prizeClawStand}, {"prizeClaw", prizeClaw},
                                 {"alpaca1", alpaca1}, {"bird1", bird1}, {"tortoise1", tortoise1},
                                 {"alpaca", alpaca}, {"bird", bird}, {"tortoise", tortoise}}))
        return;
    for (auto& mc : {tumbo, yubing, yangwei, boss, prizeClawStand}) mc->gotoAndPlay("standby");
    prizeClaw->gotoAndPlay("choose1");
    prizeClaw->setVisible(false);
    // Both sets of dolls start deaf to taps: the dodging set is switched on by openCloseUp(), the
    // dizzy set by onLeftRightShaking().
    for (auto& d : {alpaca1, bird1, tortoise1, alpaca, bird, tortoise}) d->setTouchable(false);

    quad = std::make_shared<engine::Quad>(VEIL_W, VEIL_H, 0xffffff);
    quad->setName("veil");
    quad->setAlpha(0.5);
    // Half the size left and up, (-302.5, -400), which centres the veil on the scene's origin.
    quad->setPosition(-VEIL_W / 2, -VEIL_H / 2);

    // The flags are handed to grab() by reference, so it writes the members themselves. The bird's
    // frame is counted back from the clip's length at the time of the tap: a clip of 600 frames
    // would give 600 - 21 = 579.
    onTaps({{"prizeClaw_stand", [this] { openCloseUp(); }},
            {"yubing", [this] { askGoddess(); }},
            {"alpaca1", [this] { over("alpaca1", "alpaca", gameOverString2, ALPACA_MISS); }},
            {"bird1", [this] { over("bird1", "bird", gameOverString4, BIRD_MISS); }},
            {"tortoise1", [this] { over("tortoise1", "tortoise", gameOverString3, TORTOISE_MISS); }},
            {"alpaca", [this] { grab("alpaca2", ALPACA_CATCH, alpaca, _isCA); }},
            {"bird", [this] { grab("bird2", prizeClaw->totalFrames() - BIRD_CATCH_FROM_END, bird, _isCB); }},
            {"tortoise", [this] { grab("tortoise2", TORTOISE_CATCH, tortoise, _isCT); }}});
}

// The hero walks up to the machine; the close-up of its inside opens and the
// accelerometer is listened to from then on.
void GameScenePrizeClaw::openCloseUp() {
    // The spot is below the middle of the stand: a stand at (100, 50) measuring 80 by 200 gives
    // (140, 280).
    double x = prizeClawStand->x() + prizeClawStand->width() / 2;
    double y = prizeClawStand->y() + prizeClawStand->height() + 30;
    tumbo->gotoAndPlay("walk");
    route().tween(tumbo, 1, {{"x", x}, {"y", y}}).then([this] {
        // The goddess was asked on the way: her route keeps the stage.
        if (isOver) return;
        tumbo->gotoAndPlay("play");
        // The veil comes out before the close-up's index is read, in case an earlier walk already
        // put it in. With the close-up at 7, the veil goes in at 7 and pushes the close-up to 8; a
        // veil still lying below would shift the index and could end up on top.
        if (quad->parent()) quad->parent()->removeChild(quad.get());
        addQuad(getZIndex(prizeClaw.get()));
        playEffect(GLOW);
        prizeClaw->setVisible(true);
        prizeClaw->setTouchGroup(false);
        setContainerIsNullTouch(prizeClaw.get());
        // Unnamed parts of frames still to come take no touches either.
        for (const auto& e : prizeClaw->elements())
            if (e->name().empty()) e->setTouchable(false);
        prizeClaw->gotoAndPlay("choose1");
        for (auto& d : {alpaca1, bird1, tortoise1}) d->setTouchable(true);
        setOnShaking(nullptr);
    });
}

// A left-right shake makes the dolls dizzy, until the first grab.
void GameScenePrizeClaw::onLeftRightShaking() {
    // prizeClaw is empty until onInit() has bound the parts, so a shake before that is dropped.
    if (_isYao || !prizeClaw) return;
    prizeClaw->gotoAndPlay("choose2");
    for (auto& d : {alpaca, bird, tortoise}) d->setTouchable(true);
}

// The goddess points at a doll; the rival walks to the owner and buys the whole machine.
void GameScenePrizeClaw::askGoddess() {
    double rx = yangwei->x() + 50, ry = yangwei->y() - 170;
    beginRoute()
        .then([this] {
            yubing->gotoAndPlay("pointing");
            say("blue", GODDESS_WANTS, 26, [this](double w, double) {
                return engine::Point{yubing->x() - w - yubing->width() / 3, yubing->y() - 1.5 * yubing->height()};
            });
        })
        .wait(2)
        .then([this] {
            // say() keeps just the latest bubble in this member, so the old one must go before the
            // next line is spoken or nothing would be left to remove it by.
            drop(bubble);
            yangwei->gotoAndPlay("walk");
        })
        .tween(yangwei, 1, {{"x", rx}, {"y", ry}})
        .then([this] {
            playEffect(CASH_REGISTER);
            yangwei->gotoAndPlay("pay");
            say("green", RIVAL_PAYS, 24, [this](double w, double h) {
                return engine::Point{yangwei->x() - w - yangwei->width() / 2, yangwei->y() - h - yangwei->height()};
            });
            yubing->gotoAndPlay("shy");
            tumbo->gotoAndPlay("sigh");
            boss->gotoAndPlay("smile");
        })
        .wait(2)
        .then([this] { drop(bubble); })
        .wait(2)
        .lose(gameOverString1);
}

void GameScenePrizeClaw::over(const std::string& closeUpLabel, const std::string& standLabel,
                              const std::string& caption, int frame) {
    // The steps run after over() has returned, so they hold copies of the labels; the strings made
    // for the call are gone by then.
    auto& r = beginRoute()
                  .then([this, closeUpLabel] {
                      _isYao = true;
                      prizeClaw->setLoop(false);
                      playEffect(CLAW_ARM);
                      prizeClaw->gotoAndPlay(closeUpLabel);
                  })
                  .atFrame(prizeClaw, frame)
                  .then([this, closeUpLabel, standLabel] {
                      if (closeUpLabel == "alpaca1") playEffect(NEIGH);
                      if (closeUpLabel == "bird1") playEffect(CAW);
                      prizeClawStand->gotoAndPlay(standLabel);
                  });
    // r is still the same route, so the fade and the reactions follow the miss in order.
    fadeCloseUp(r)
        .then([this] {
            playEffect(CRY);
            tumbo->gotoAndPlay("cry");
            yubing->gotoAndPlay("speechless");
        })
        .wait(2)
        .lose(caption);
}

void GameScenePrizeClaw::grab(const std::string& closeUpLabel, int frame, const engine::DisplayObjectPtr& doll,
                              bool& caught) {
    // A tap during a running catch is ignored, not queued; the flag falls again in the route's
    // last step.
    if (_isAction) return;
    _isAction = true;
    _isYao = true;
    prizeClaw->setLoop(false);
    prizeClaw->gotoAndPlay(closeUpLabel);
    playEffect(CLAW_ARM);
    // Replaying a label shows every doll it draws: the ones caught before stay gone.
    if (_isCA) alpaca->setVisible(false);
    if (_isCB) bird->setVisible(false);
    if (_isCT) tortoise->setVisible(false);
    // Set after the three checks above: set earlier, the doll being grabbed would vanish before
    // the claw reached it.
    caught = true;
    route().atFrame(prizeClaw, frame).wait(2).then([this, doll] {
        playEffect(CAUGHT);
        prizeClaw->stop();
        prizeClaw->gotoAndPlay("choose2");
        _isAction = false;
        // Hidden after the jump to "choose2", because going to a label can show the doll again.
        doll->setVisible(false);
        // One catch runs at a time, so the third flag can be set only after the first two catches
        // have finished. With two dolls caught nothing happens here and the level waits for the
        // next tap.
        if (_isCA && _isCB && _isCT) allCaught();
    });
}

// All three dolls are down the chute: the close-up fades and the street celebrates.
void GameScenePrizeClaw::allCaught() {
    fadeCloseUp(beginRoute())
        .then([this] {
            drop(quad);
            playEffect(SNIGGER);
            tumbo->gotoAndPlay("smile");
            yubing->gotoAndPlay("happy");
            yangwei->gotoAndStop("sigh");
            // The owner weeps by his emptied machine.
            boss->gotoAndPlay("cry");
            prizeClawStand->gotoAndPlay("empty");
        })
        .wait(2)
        .win(gameWinString);
}

void GameScenePrizeClaw::addQuad(int index) {
    _game->addChild(quad);
    setZIndex(quad.get(), index);
}

Route& GameScenePrizeClaw::fadeCloseUp(Route& r) {
    // The veil fades on a side route while r fades the close-up, so both take the same second; one
    // after the other they would take two. Returning r lets the caller append what follows.
    return r.meanwhile([this](Route& side) { side.tween(quad, 1, {{"alpha", 0}}); })
        .tween(prizeClaw, 1, {{"alpha", 0}})
        .then([this] { prizeClaw->setVisible(false); });
}

void GameScenePrizeClaw::say(const std::string& color, const std::string& text, double size,
                             const std::function<engine::Point(double w, double h)>& topLeft) {
    // Mirrored: the tail points down at the speaker on the bubble's right.
    bubble = createDialog(color, text, size, true);
    if (!bubble) return;
    _game->addChild(bubble);
    // The box is measured in the bubble's own coordinates and need not start at zero, so its
    // offset is taken off. A box at (-20, -60) wanted at (150, 200) puts the bubble at (170, 260).
    engine::Rect b = bubble->boundsIn(bubble.get());
    engine::Point p = topLeft(b.width, b.height);
    bubble->setPosition(p.x - b.x, p.y - b.y);
}

}  // namespace mipo
