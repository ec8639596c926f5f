/*
 * Scripts a puzzle with one good ending and several bad ones, each a timed route started by a tap.
 * onInit binds the parts, records the starting places that later moves are measured from, and ties
 * the taps to their routes. Dragging the stone into place runs dropStone, which sets isHere, and
 * that flag is what lets a tap on "sluo3" start the winning dropRival. The big screws both go
 * through loosenBigScrew into publicOver, while dropGoddess and pushRival are losing scenes of
 * their own.
 */
#include "game/level/GameSceneSwing.h"

#include "engine/display/Stage.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneSwing";
constexpr double SCENE_LEFT = 140;  // the scene's middle lies this far left of the screen's
constexpr int FRONT = 100;          // a child index past the last: the top of the scene

}  // namespace

GameSceneSwing::GameSceneSwing()
    : LevelRef(TAG, levelAssets(TAG, {"canjiao", "shenzidaun", "ku", "daota"})) {}

void GameSceneSwing::onInit() {
    isHere = false;
    createGreenBg();
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, -SCENE_LEFT, 0.0);
    setContainerTouchGroup(spr_game.get());
    setContainerIsNullTouch(spr_game.get());

    if (!bindParts(spr_game.get(),
                   {{"tumbo", tumbo}, {"girl", girl}, {"yangwei", yangwei}, {"jiazi", jiazi}, {"luo1", bigLS1},
                    {"luosi2", bigLS2}, {"qiuqian1", qiuqian1}, {"qiuqian2", qiuqian2}, {"sluo1", smalLS1},
                    {"sluo3", smalLS3}, {"sluo2", smalLS2}, {"sluo4", smalLS4}, {"sm", sm}, {"shitou", shitou},
                    {"cao", cao}, {"xiaoguo2", xiaoguo2}, {"d1", d1}, {"d2", d2}, {"top", top}}))
        return;
    for (auto& mc : {tumbo, girl, yangwei, jiazi, qiuqian1, qiuqian2}) mc->gotoAndPlay("normal");
    // These screws rest on their first frame until a route plays "dong" and then "di" on them.
    for (auto& mc : {bigLS1, bigLS2, smalLS1, smalLS3}) mc->gotoAndStop(0);
    sm->setAlpha(0);  // invisible, yet it takes touches
    cao->setTouchable(false);
    // These four images belong to the collapse; publicOver brings them in.
    for (auto& img : {xiaoguo2, d1, d2, top}) img->setVisible(false);
    // Both of the hero's walks are measured from this point, so it has to be read before anything
    // moves him.
    tbPoint = {tumbo->x(), tumbo->y()};
    stPoint = {shitou->x(), shitou->y()};
    // The depth must be read now, because a tap on the stone lifts it to 999 and dropStone needs
    // the old value to put it back behind the others.
    stIndex = getZIndex(shitou.get());

    // Without the stone in place, a tap on "sluo3" does nothing and begins no route, so the player
    // can still go on to place it.
    onTaps({{"sluo3", [this] { if (isHere) dropRival(); }},
            {"luo1", [this] { loosenBigScrew(bigLS1, "luo1"); }},
            {"luosi2", [this] { loosenBigScrew(bigLS2, "luo2"); }},
            {"sm", [this] { dropGoddess(); }},
            {"tumbo", [this] { pushRival(); }},
            // The stone is drawn over everything while it is dragged.
            {"shitou", [this] { setZIndex(shitou.get(), 999); }}});
    dropDrag(shitou, [this] { return dropStone(); }, 0.3);
}

// The rival's x and y serve as his top left corner. With left 300, width 100 and bottom 400, the
// stone's own point must lie strictly between 300 and 400 across and between 370 and 450 down. A
// release at (320, 430) passes and the stone glides to (350, 400), while one at y = 450 is
// refused.
bool GameSceneSwing::dropStone() {
    double x = shitou->x(), y = shitou->y();
    double left = yangwei->x(), w = yangwei->width();
    double bottom = yangwei->y() + yangwei->height();
    if (!(x > left && x < left + w && y > bottom - 30 && y < bottom + 50)) return false;
    // dropRival compares the stone with this spot later, since the stone can still be dragged
    // after it was accepted.
    stSpot = {left + w / 2, bottom};
    animate(shitou, 0.1, {{"x", stSpot.x}, {"y", stSpot.y}});
    isHere = true;
    setZIndex(shitou.get(), stIndex);
    return true;
}

// The loop flag stays off after this call, so a later label that has to repeat on the same clip
// needs setLoop(true) first, as the goddess's "ku" and the hero's "normal" do.
void GameSceneSwing::playOnce(const engine::MovieClipPtr& mc, const std::string& label) {
    mc->setLoop(false);
    mc->gotoAndPlay(label);
}

// The screw over the rival's head works loose, his rope snaps and he drops
// onto the stone; the goddess is dumbfounded and the hero sniggers.
void GameSceneSwing::dropRival() {
    beginRoute()
        .then([this] {
            smalLS3->gotoAndPlay("dong");
            // A stone dragged away after it was placed goes back under him,
            // and a finger still on it lets go.
            removeDragEvent(shitou.get());
            // Dragging has to end before the position is read, or a finger could move the stone
            // again. The glide back takes 0.3 s, well inside the 2 s before the rival falls.
            if (shitou->x() != stSpot.x || shitou->y() != stSpot.y) {
                setZIndex(shitou.get(), stIndex);
                animate(shitou, 0.3, {{"x", stSpot.x}, {"y", stSpot.y}});
            }
        })
        .wait(2)
        .then([this] {
            playOnce(smalLS3, "di");
            playEffect(ROPE_SNAPS);
            playOnce(qiuqian2, "duan");
            playOnce(yangwei, "shuai1");
        })
        .wait(0.2)
        .then([this] { girl->gotoAndPlay("yun"); })
        .wait(0.2)
        .then([this] {
            playEffect(SNIGGER);
            tumbo->gotoAndPlay("happy");
        })
        .wait(0.8)
        .win("想跟我女神荡秋千？做梦去吧！");
}

// The name chooses the branch in publicOver and is not always the part's own name: "luosi2" passes
// "luo2". The later steps hold copies of the screw and the name, because they run after the
// caller's temporary string is gone.
void GameSceneSwing::loosenBigScrew(const engine::MovieClipPtr& screw, const std::string& name) {
    beginRoute()
        .then([screw] { screw->gotoAndPlay("dong"); })
        .wait(1)
        .then([this, screw, name] {
            playOnce(screw, "di");
            publicOver(name);
        });
}

// The frame comes apart, the goddess and the rival drop into the sand and the
// bar lands on top of them.
void GameSceneSwing::publicOver(const std::string& name) {
    // The tapped screw has already played its fall, so the other one has to follow with the frame.
    // Any name but "luo1" counts as the second screw.
    auto other = name == "luo1" ? bigLS2 : bigLS1;
    // loosenBigScrew has already begun the tap's route, so this adds a plain one. It breaks the
    // frame at 0.4 s, brings it down at 0.8 s and loses at 1.6 s.
    route()
        .then([this] {
            setZIndex(bigLS1.get(), getZIndex(jiazi.get()));
            xiaoguo2->setVisible(true);
        })
        .wait(0.4)
        .then([this, other] {
            playOnce(other, "di");
            playOnce(smalLS1, "di");
            playOnce(smalLS3, "di");
            // These two are plain images with no labels to play, so they vanish where the other
            // screws fall.
            smalLS2->setVisible(false);
            smalLS4->setVisible(false);
            d1->setVisible(true);
            d2->setVisible(true);
            playOnce(jiazi, "san1");
            // Riders and seats sink 10 units along with the breaking frame, before their own
            // falling labels start in the next step.
            for (auto* o : {static_cast<DisplayObject*>(girl.get()), static_cast<DisplayObject*>(yangwei.get()),
                            static_cast<DisplayObject*>(qiuqian1.get()), static_cast<DisplayObject*>(qiuqian2.get())})
                o->setY(o->y() + 10);
        })
        .wait(0.4)
        .then([this] {
            for (auto& img : {xiaoguo2, d1, d2}) img->setVisible(false);
            // The rival takes the frame's place in the drawing order before the final labels play,
            // so that the two overlap as the landing needs.
            setZIndex(yangwei.get(), getZIndex(jiazi.get()));
            playEffect(COLLAPSE);
            playOnce(jiazi, "san2");
            playEffect(STARTLED);
            playOnce(girl, "tazuo");
            playOnce(qiuqian1, "ta");
            playOnce(yangwei, "shuai2");
            playEffect(SCREAM);
            playOnce(qiuqian2, "ta");
            top->setVisible(true);
            tumbo->gotoAndPlay("jiong");
        })
        .wait(0.8)
        .lose("叫你手欠，这下傻眼了吧！");
}

// The screw over the goddess works loose and she falls off; the hero hurries
// over to help her up and is slapped away.
void GameSceneSwing::dropGoddess() {
    // The fall starts at 2 s, the hero sets off at 2.8 s and arrives at 3.8 s, and the slap sends
    // him flying at 4 s.
    beginRoute()
        .then([this] { smalLS1->gotoAndPlay("dong"); })
        .wait(2)
        .then([this] {
            playOnce(smalLS1, "di");
            playOnce(qiuqian1, "duan");
            playOnce(girl, "dao");
            tumbo->gotoAndPlay("jiong");
        })
        .wait(0.2)
        .then([this] {
            playEffect(STARTLED);
            // "dao" was played once and left looping off; without this her crying would stop on
            // its last frame.
            girl->setLoop(true);
            girl->gotoAndPlay("ku");
        })
        .wait(0.6)
        .then([this] {
            tumbo->gotoAndPlay("fu");
            setZIndex(tumbo.get(), FRONT);
        })
        .tween(tumbo, 1, {{"x", tbPoint.x - 160}, {"y", tbPoint.y - 70}})
        .then([this] {
            playOnce(girl, "pai");
            playEffect(SLAP);
            // The images are made 0.2 s before they are shown, and either may be missing; the
            // steps below check for that and still reach the loss.
            palm = createCommonImg("img_right");
            flyingHero = createCommonImg("img_manDie");
            if (flyingHero) flyingHero->setScale(0.6);
        })
        .wait(0.2)
        .then([this] {
            // Scene points of the goddess's art, shown on the level itself.
            auto at = [this](double x, double y) { return globalToLocal(spr_game->localToGlobal({x, y})); };
            // The two images become children of the level and not of the scene, which is shifted
            // sideways, so scene coordinates used directly would put them in the wrong place.
            engine::Point p = at(girl->x() - 330, girl->y() + 60), h = at(girl->x() - 350, girl->y());
            if (palm) {
                palm->setPosition(p.x, p.y);
                addChild(palm);
            }
            if (flyingHero) {
                flyingHero->setPosition(h.x, h.y);
                addChild(flyingHero);
            }
            tumbo->setVisible(false);
            playEffect(CRY);
        })
        .step([this](Route::Next next) {
            // The route waits here until next is called, so each way out has to call it once: with
            // no image, when a tween cannot start, or after the second tween. Otherwise the loss
            // would never come.
            auto up = flyingHero ? animate(flyingHero, 0.3, {{"scale", 1}, {"y", flyingHero->y() - 40}}) : nullptr;
            if (!up) return next();
            up->setOnComplete([this, next] {
                // The height is read after the rise has finished: from y = 300 he goes up to 260
                // and then down to 390.
                auto down = animate(flyingHero, 2, {{"y", flyingHero->y() + 130}});
                if (!down) return next();
                down->setOnComplete(next);
            });
        })
        .lose("欺负女神，你就是全民公敌！");
}

// The hero sneaks round behind the rival and shoves his swing, which comes
// back and kicks him into the sky.
void GameSceneSwing::pushRival() {
    // Two walks of 1.4 s and 0.8 s bring the hero behind the swing, and from there the rival's
    // "yao" sets the pace. It plays once, so the frames waited for (58, 74, 105) must stay in
    // rising order; a frame already passed would not come round again.
    beginRoute()
        .then([this] { tumbo->gotoAndPlay("move"); })
        .tween(tumbo, 1.4, {{"x", tbPoint.x + 60}, {"y", tbPoint.y - 230}})
        .then([this] {
            // Round behind the frame, the rival and his seat.
            setZIndex(jiazi.get(), getZIndex(tumbo.get()));
            // The hero's index is asked for anew each time, because moving one child can shift the
            // places of the others.
            setZIndex(yangwei.get(), getZIndex(tumbo.get()));
            setZIndex(qiuqian2.get(), getZIndex(tumbo.get()));
        })
        .tween(tumbo, 0.8, {{"x", tbPoint.x + 60 - 130}, {"y", tbPoint.y - 230 + 40}})
        .then([this] { tumbo->gotoAndPlay("normal"); })
        .wait(0.4)
        .then([this] {
            // "tui" is played with the clip back at its starting point, although the walk ended 70
            // to the left and 190 above it.
            tumbo->setPosition(tbPoint.x, tbPoint.y);
            playOnce(tumbo, "tui");
            playOnce(yangwei, "yao");
            qiuqian2->setVisible(false);
            // Both indexes lie past the last child, so the order of the calls decides: the screws
            // are raised after the rival and end up over him.
            setZIndex(yangwei.get(), FRONT);
            setZIndex(smalLS3.get(), FRONT + 1);
            setZIndex(smalLS4.get(), FRONT + 1);
        })
        .atFrame(yangwei, YAO_PEAK)
        .then([this] {
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("normal");
            // This is where the second walk ended: 60 - 130 = -70 across and -230 + 40 = -190 up
            // from the start. The hero therefore stands behind the swing again once the push is
            // over.
            tumbo->setPosition(tumbo->x() - 70, tumbo->y() - 190);
        })
        .atFrame(yangwei, YAO_WHOOSH)
        .then([this] { playEffect(JUMP); })
        .atFrame(yangwei, YAO_KICK)
        .then([this] {
            boom = createCommonMovieClip("boom");
            if (boom) {
                boom->setScale(0.5);
                auto& stage = Game::stage();
                // The explosion is a child of the level, placed 80 units right of and below the
                // middle of the stage: (480, 320) on a stage of 800 by 480.
                boom->setPosition(stage.stageWidth() / 2 + 80, stage.stageHeight() / 2 + 80);
                addChild(boom);
            }
            playEffect(BANG);
            // The rival's clip carries him off into the sky from here.
            tumbo->setVisible(false);
        })
        .wait(0.4)
        .then([this] {
            // The hero is moved while still hidden, so the jump back to his starting place is not
            // seen. The explosion goes 0.4 s later, and the loss follows 0.5 s after that.
            tumbo->setPosition(tbPoint.x, tbPoint.y);
            tumbo->setVisible(true);
            playOnce(tumbo, "die");
            playEffect(CRY);
        })
        .wait(0.4)
        .then([this] { drop(boom); })
        .wait(0.5)
        .lose("想当坏人，也得有两下子！");
}

}  // namespace mipo
