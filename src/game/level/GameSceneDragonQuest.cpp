/*
 * Runs a small platform scene frame by frame. The key pad changes the hero's direction and starts
 * jumps through onPress, while onFrame settles his contact with the box, moves him, the dragon and
 * the fireballs, and tests the hits. The dragon walks, rests and spits, and its rest is when the
 * axe can be dragged to the goddess, whose attack leads to the win. Bumping the right part of the
 * box frees a mushroom that makes the dragon grow. Tweens handle the vertical moves, so isJump,
 * isDown and manInBox must agree with whichever tween is running.
 */
#include "game/level/GameSceneDragonQuest.h"

#include <algorithm>

#include "game/utils/GameVirtualKey.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneDragonQuest";
const char* DEATH = "离救出女神，你还差十万八千里呢！";
const char* VICTORY = "姐，你也太猛了吧！";
// The dragon's spit leaves its mouth here, from its feet.
constexpr double SPIT_DX = -82, SPIT_DY = -77;
// Where the box's mushroom flies to: up out of the box, then into the dragon's mouth.
constexpr double MUSHROOM_TOP_Y = 285, MUSHROOM_EDGE_X = 221, MUSHROOM_END_X = 330, MUSHROOM_END_Y = 446;
constexpr double DRAGON_EAT_X = 304;
// The goddess takes the axe on a strip in the middle of her cage.
constexpr double GIRL_STRIP_X = 60, GIRL_STRIP_W = 25;

}  // namespace

GameSceneDragonQuest::GameSceneDragonQuest()
    : LevelRef(TAG, levelAssets(TAG, {"showMushrooms", "hit", "fireball", "fire", "ding", "die", "big", "attck"})) {}

void GameSceneDragonQuest::onInit() {
    createGreenBg();
    spr_game = addScene("spr_game", 1.0);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, 0.0);

    if (!bindParts(spr_game.get(), {{"man", man}, {"monster", monster}, {"girl", girl}, {"box", box},
                                    {"mushrooms", mushrooms}, {"axe", axe}}))
        return;
    man->gotoAndStop("normal");
    monster->gotoAndPlay("normal");
    girl->gotoAndPlay("normal");
    box->gotoAndStop("normal");
    // All parts but the axe are made untouchable, so none of them takes the finger from the axe
    // when it is dragged.
    mushrooms->setVisible(false);
    for (auto* o : {static_cast<engine::DisplayObject*>(man.get()), static_cast<engine::DisplayObject*>(monster.get()),
                    static_cast<engine::DisplayObject*>(girl.get()), static_cast<engine::DisplayObject*>(box.get()),
                    static_cast<engine::DisplayObject*>(mushrooms.get())})
        o->setTouchable(false);
    // The hero starts on the ground, and this height is where each later fall ends.
    groundY = man->y();
    axeParam = {axe->x(), axe->y()};

    if (auto pad = openVirtualKey([this](const std::string& key) { onPress(key); })) {
        pad->onInit();
        pad->setY(pad->y() - 80);
        // onPress has no branch for this key, so it is hidden.
        if (auto* down = pad->key("down")) down->setVisible(false);
    }
    DragOptions grab;
    grab.backTime = 0;
    // Given as a callback because the answer changes during play as the dragon rests and walks on.
    grab.canGrab = [this] { return canGrabAxe(); };
    grab.raise = true;
    dropDrag(axe, [this] { return dropAxe(); }, grab);
}

// ---------------------------------------------------------------- the hero

void GameSceneDragonQuest::onPress(const std::string& key) {
    if (isOver || !man) return;
    if (key == "left" || key == "right") {
        // In the air the jump frame stays, but the direction still changes, so he can be steered
        // in flight.
        if ((!isJump && !isDown) || manInBox) man->gotoAndPlay("normal");
        manDir = key;
        man->setScaleX(key == "left" ? -1 : 1);
    } else if (key == "up") {
        // No second jump before he has landed.
        if (isJump || isDown) return;
        isJump = true;
        playEffect(JUMP);
        man->gotoAndStop("jump");
        // Copied because manInBox changes before the jump is over. A jump from the box rises for
        // 0.3 s and falls for 0.9 s; one from the ground takes 0.6 s each way.
        bool fromBox = manInBox;
        auto up = animate(man, fromBox ? 0.3 : 0.6, {{"y", man->y() - (fromBox ? JUMP_UP_FROM_BOX : JUMP_UP)}});
        if (!up) return;
        up->setOnComplete([this, fromBox] {
            // The top of the jump. manInBox stays set while he rises from the box, which keeps
            // onFrame from treating the box he is leaving as a bump; once it is cleared he can
            // land there again.
            isDown = true;
            isJump = false;
            if (fromBox) manInBox = false;
            fallToGround(fromBox ? 0.9 : 0.6);
        });
    } else if (key == "moved") {
        if (!isJump) man->gotoAndStop("normal");
        manDir.clear();
    }
}

// The argument is a duration, not a speed: the same 0.6 s covers a high or a low drop. Callers set
// isDown themselves, and the flags are cleared when he arrives.
void GameSceneDragonQuest::fallToGround(double s) {
    auto t = animate(man, s, {{"y", groundY}});
    if (t)
        t->setOnComplete([this] {
            isJump = isDown = false;
            land();
        });
}

// Picks the clip for a hero back on his feet: still with no direction held, walking otherwise.
// After the level is decided his clip is left to the ending.
void GameSceneDragonQuest::land() {
    if (isOver) return;
    if (manDir.empty())
        man->gotoAndStop("normal");
    else
        man->gotoAndPlay("normal");
}

bool GameSceneDragonQuest::isHitMan(engine::DisplayObject* obj) const {
    // Both must hang directly in the scene, so something already taken off it cannot hit him.
    if (!obj || !man || !spr_game || obj->parent() != spr_game.get() || man->parent() != spr_game.get()) return false;
    engine::Rect m = man->boundsIn(spr_game.get());
    bool inAir = isJump || isDown;
    // A narrow strip of his bounds counts, at full height. With bounds starting at x = 100 it
    // spans 106 to 129 on the ground and 114.5 to 144.5 in the air.
    engine::Rect strip{m.x + (inAir ? 14.5 : 6), m.y, inAir ? 30.0 : 23.0, m.height};
    return strip.intersects(obj->boundsIn(spr_game.get()));
}

// ---------------------------------------------------------------- the frame

void GameSceneDragonQuest::onFrame() {
    LevelRef::onFrame();
    if (isPause() || isOver || !man) return;
    ++curFrame;
    bool canMove = true;

    // The box, from above (he lands on it) or from below (he bumps it).
    double mx = man->x();
    if (mx > BOX_MIN_X && mx < BOX_MAX_X && !manInBox && isHitMan(box.get())) {
        // He lands when his y is at most 5 units above the box's y while falling: for a box at
        // 400, from 395 to 400. A faster fall would need a wider band, or one frame could step
        // across it.
        if (isDown && man->y() >= box->y() - 5 && man->y() <= box->y()) {
            // The fall has to be stopped first, or its tween would go on pulling him to the
            // ground.
            removeAnimate(man.get());
            man->setY(box->y());
            isJump = isDown = false;
            manInBox = true;
            land();
        } else if (!isDown) {
            removeAnimate(man.get());
            // No sideways step in the frame of the bump.
            canMove = false;
            fallToGround(0.2);
            // Every bump right of BOX_OPEN_X sounds, but the box opens once.
            if (mx > BOX_OPEN_X) {
                playEffect(BUMP);
                if (!boxIsOpen) showMushrooms();
            }
            isDown = true;
        }
    }
    // Off the box's ends, or against its left side: he drops to the ground
    // (once: a hero already falling keeps his fall).
    bool hitsBox = isHitMan(box.get());
    // Two cases: he has walked past an end of the box, or he is pressed against its left side.
    // Against the side he is first set back to BOX_LEFT_X.
    if ((manInBox && !isJump && (man->x() < BOX_LEFT_X || man->x() > BOX_MAX_X)) ||
        (man->x() < BOX_LEFT_X && hitsBox && !isDown)) {
        if (hitsBox) man->setX(BOX_LEFT_X);
        manInBox = isJump = false;
        isDown = true;
        removeAnimate(man.get());
        fallToGround(0.6);
    }
    if (canMove && !manDir.empty()) man->setX(man->x() + (manDir == "left" ? -manSpeed : manSpeed));
    // The left screen edge stops him; nothing stops him on the right.
    double minX = spr_game->globalToLocal({0, 0}).x + man->width() / 2;
    if (man->x() < minX) {
        man->setX(minX);
        if (manDir == "left") manDir.clear();
    }

    moveDragon();
    // Tested after the dragon's step, so this frame's positions count. isOver is asked again from
    // here on, as the hero may just have died.
    if (isHitMan(monster.get())) manDie();
    if (!isOver) moveFireBalls();

    // The dragon eats the mushroom as soon as it reaches it.
    if (!isOver && !monsterBig && hitObjects(monster.get(), mushrooms.get())) {
        // Lets this block run once, and tells the timer in monsterFireBallAttck to leave the grown
        // dragon's clip alone.
        monsterBig = true;
        // Stops the flight begun in showMushrooms, which would otherwise compete with the short
        // fade below.
        removeAnimate(mushrooms.get());
        auto gone = animate(mushrooms, 0.1, {{"x", mushrooms->x() + 10}, {"y", mushrooms->y() + 10}, {"alpha", 0}});
        if (gone) gone->setOnComplete([this] { mushrooms->setVisible(false); });
        playEffect(GROW);
        // "big" plays through once up to frame 142; looping returns with "fire".
        monster->setLoop(false);
        monster->gotoAndPlay("big");
        route()
            .atFrame(monster, 142)
            .then([this] {
                engine::Rect r = monster->boundsIn(spr_game.get());
                bubble = createDialog("blue", "谢啦，小老弟！", 22, true);
                if (bubble) {
                    bubble->setPosition(r.x + 10, r.y - 30);
                    spr_game->addChild(bubble);
                }
            })
            .wait(1)
            .then([this] {
                drop(bubble);
                playEffect(FIRE);
                monster->setLoop(true);
                monster->gotoAndPlay("fire");
            });
    }

    // Seconds are turned into frames at 60 a second: a timer of 2 gives 120, so he spits at frames
    // 120, 240 and so on. A value that truncates to 0 is caught before the modulo. Paused frames
    // are not counted.
    const int every = static_cast<int>(fireBallTimer * 60);
    if (!isOver && !boxIsOpen && !girlGetAxe && every > 0 && curFrame % every == 0) monsterFireBallAttck();
}

// Left to the turn, right to the rest, a pause, and left again.
void GameSceneDragonQuest::moveDragon() {
    if (monsterAttck || girlGetAxe) return;
    if (monsterDir == "left") {
        monster->setX(monster->x() - monsterSpeed);
        if (monster->x() < TURN_X) monsterDir = "right";
    } else if (monsterDir == "right") {
        monster->setX(monster->x() + monsterSpeed);
        if (monster->x() > REST_X) {
            // Opens the time in which the axe can be grabbed. With the direction empty, neither
            // branch moves the dragon until the timer sets it to the left again.
            monsterRest = true;
            monsterDir.clear();
            monster->stop();
            setTimeout(REST_S, [this] {
                monsterRest = false;
                if (!boxIsOpen) monster->gotoAndPlay("normal");
                monsterDir = "left";
            });
        }
    }
}

void GameSceneDragonQuest::moveFireBalls() {
    if (fireBallList.empty()) return;
    // Spent balls are collected and taken out after the loop, because erasing from the vector
    // inside it would invalidate the iteration.
    std::vector<std::shared_ptr<engine::Image>> gone;
    for (const auto& ball : fireBallList) {
        ball->setX(ball->x() - fireBallSpeed);
        if (isHitMan(ball.get())) {
            manDie();
            gone.push_back(ball);
        } else if (ball->x() < -ball->width()) {
            puff(ball->x(), ball->y());
            drop(ball);
            gone.push_back(ball);
        }
    }
    clearFireBall(gone);
}

void GameSceneDragonQuest::clearFireBall(const std::vector<std::shared_ptr<engine::Image>>& list) {
    std::erase_if(fireBallList, [&list](const auto& b) { return std::find(list.begin(), list.end(), b) != list.end(); });
}

void GameSceneDragonQuest::monsterFireBallAttck() {
    // Holds the dragon still in moveDragon for the 1 s of the spit. The timer is set before the
    // image is made, so he moves on even if there is no ball.
    monsterAttck = true;
    playEffect(FIREBALL);
    monster->gotoAndStop("fireball");
    setTimeout(1, [this] {
        monsterAttck = false;
        // A dragon that has grown meanwhile keeps its new size.
        if (!monsterBig) monster->gotoAndPlay("normal");
    });
    auto ball = createImage("img_fireball");
    if (!ball) return;
    ball->setPosition(monster->x() + SPIT_DX, monster->y() + SPIT_DY);
    ball->setTouchable(false);
    spr_game->addChild(ball);
    fireBallList.push_back(ball);
}

void GameSceneDragonQuest::puff(double x, double y) {
    auto p = createImage("img_puff");
    if (!p) return;
    p->setPosition(x, y);
    p->setTouchable(false);
    spr_game->addChild(p);
    auto t = animate(p, 0.3, {{"alpha", 0}, {"scaleX", 1.4}, {"scaleY", 1.4}});
    if (t) t->setOnComplete([p] { drop(p); });
}

// ---------------------------------------------------------------- the box

void GameSceneDragonQuest::showMushrooms() {
    // Also ends the spitting and the grabbing of the axe, both of which ask for a closed box. If
    // the goddess already has the axe, nothing comes out.
    boxIsOpen = true;
    box->gotoAndStop("open");
    playEffect(MUSHROOM_OUT);
    if (girlGetAxe) return;
    mushrooms->setVisible(true);
    monster->gotoAndPlay("normal");
    route()
        .tween(mushrooms, 0.3, {{"y", MUSHROOM_TOP_Y}}, "easeOut")
        .then([this] {
            // With no direction, moveDragon leaves the dragon's x to the tween that brings him to
            // the meeting point. The mushroom flies on meanwhile, and onFrame notices when the two
            // touch.
            monsterDir.clear();
            animate(monster, 0.3, {{"x", DRAGON_EAT_X}});
        })
        .tween(mushrooms, 0.2, {{"x", MUSHROOM_EDGE_X}})
        .tween(mushrooms, 0.6, {{"x", MUSHROOM_END_X}, {"y", MUSHROOM_END_Y}});
}

// ---------------------------------------------------------------- the axe

bool GameSceneDragonQuest::canGrabAxe() const { return !isOver && monsterRest && !boxIsOpen; }

bool GameSceneDragonQuest::dropAxe() {
    // Asked again at the drop, since the dragon's rest may have ended during the drag.
    if (isOver || !monsterRest) return false;
    engine::Rect g = girl->boundsIn(spr_game.get());
    // For bounds starting at x = 100 the strip runs from 160 to 185.
    engine::Rect strip{g.x + GIRL_STRIP_X, g.y, GIRL_STRIP_W, g.height};
    if (!strip.intersects(axe->boundsIn(spr_game.get()))) return false;
    girlAttck();
    return true;
}

// The goddess bursts out of her cage with the axe and hacks the dragon to
// pieces. The hero can still die meanwhile; then the win never comes.
void GameSceneDragonQuest::girlAttck() {
    auto& r = route().then([this] {
        girlGetAxe = true;
        axe->setVisible(false);
        // The steps below wait for rising frame numbers, so the clip has to run through once
        // without starting over.
        girl->setLoop(false);
        girl->gotoAndPlay("attck");
        playEffect(GIRL_SHOUT);
        monster->setLoop(false);
    });
    auto chop = [this] {
        playEffect(CHOP);
        monster->gotoAndStop("hit");
    };
    // Each round waits for a blow, a shout and the dragon's recovery: frames 54, 59, 69, then 84,
    // 89, 99, then 114, 119, 129. A fourth blow at 160 leads to his death.
    for (int k = 0; k < 3; ++k)
        r.atFrame(girl, 54 + 30 * k)
            .then(chop)
            .atFrame(girl, 59 + 30 * k)
            .then([this] { playEffect(GIRL_SHOUT); })
            .atFrame(girl, 69 + 30 * k)
            .then([this] { monster->gotoAndStop("normal"); });
    r.atFrame(girl, 160)
        .then(chop)
        .atFrame(girl, 167)
        .then([this] { monster->gotoAndPlay("die"); })
        .atFrame(girl, 201)
        .then([this] { beginRoute().wait(2).win(VICTORY); });
}

// ---------------------------------------------------------------- death

// The hero's death jump: he pops up and drops through the floor.
void GameSceneDragonQuest::manDie() {
    beginRoute()
        .then([this] {
            // Ends a jump or fall in progress, whose tween would compete with the quick move to
            // the ground below.
            removeAnimate(man.get());
            playEffect(DIE);
            man->gotoAndStop("die");
        })
        .tween(man, 0.1, {{"y", groundY}})
        .wait(0.5)
        .then([this] {
            // Single pass again: frame 43 changes his depth and frame 113 brings the loss.
            man->setLoop(false);
            man->gotoAndPlay("die");
        })
        .atFrame(man, 43)
        .then([this] { setZIndex(man.get(), getZIndex(axe.get())); })
        .atFrame(man, 113)
        .lose(DEATH);
}

}  // namespace mipo
