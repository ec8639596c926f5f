/*
 * Plays a street corner scene as chains of timed steps. onInit binds the scene's parts, sets their
 * first clips and wires one drag and three taps. The drag leads through girlRun to the win; the
 * taps start runOver, soaked and punched, which end in a loss. Positions are in the space of
 * spr_game, and bubble holds the speech bubble on show, so it is dropped before the next one
 * replaces it.
 */
#include "game/level/GameSceneFallInLove.h"

#include "engine/display/Stage.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneFallInLove";
// The knocked-away hero's picture at full size, and how far above the
// stage's bottom edge it comes to rest.
constexpr double FLYING_HERO_SIZE = 400;
constexpr double LANDING_MARGIN = 10;
}  // namespace

GameSceneFallInLove::GameSceneFallInLove()
    : LevelRef(TAG, levelAssets(TAG, {"water", "speedUp", "piaoyi", "koushao", "hitCar", "hit"})) {}

// Returns before any input is wired if the scene or one of its parts cannot be bound, so the
// handlers use the part members without null checks.
void GameSceneFallInLove::onInit() {
    createYellowBg();
    spr_game = addScene("spr_game", 1.0);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, 0.0);

    if (!bindParts(spr_game.get(), {{"man", man}, {"girl", girl}, {"boy", boy}, {"bigMan", bigMan},
                                    {"guide", guide}, {"kid", kid}, {"laowang", laowang}, {"windows", windows},
                                    {"guideRect", guideRect}, {"house", house}}))
        return;
    for (auto& mc : {man, girl, boy, bigMan}) mc->gotoAndPlay("normal");
    for (auto& mc : {guide, kid, laowang, windows}) mc->gotoAndStop("normal");
    kid->setVisible(false);
    laowang->setVisible(false);
    // guideRect only marks where the sign must be dropped; with touch off it cannot take a tap
    // meant for something drawn beneath it.
    guideRect->setTouchable(false);

    onTaps({{"line", [this] { runOver(); }}, {"windows", [this] { soaked(); }}, {"bigMan", [this] { punched(); }}});
    dropDrag(guide, [this] {
        if (!hitObjects(guide.get(), guideRect.get())) return false;
        // The input handlers open with beginRoute(), while girlRun and knockAway, which carry on a
        // sequence already begun, use route().
        beginRoute()
            .then([this] {
                guide->gotoAndStop("show");
                guide->setPosition(358, 486);
                man->gotoAndStop("normal");
            })
            .wait(1)
            .then([this] { girlRun(); });
        return true;
    });
}

// The goddess comes round the corner, swerves round the sign and runs past the hero.
void GameSceneFallInLove::girlRun() {
    // The two numbers given to setRunAction multiply to the length of the move they go with: 0.2 x
    // 4 = 0.8 s here and 0.2 x 16 = 3.2 s for the long run. Change a tween's time and the run
    // action must change with it.
    route()
        .then([this] { setRunAction(girl, 0.2, 4); })
        .tween(girl, 0.8, {{"x", 142}, {"y", 343}})
        .then([this] {
            girl->gotoAndStop("run");
            // One place below the sign in the child order, so she is drawn behind it as she
            // passes.
            setZIndex(girl.get(), getZIndex(guide.get()) - 1);
            setRunAction(girl, 0.2, 16);
        })
        .meanwhile([this](Route& r) { r.wait(1.5).then([this] { man->gotoAndStop("love"); }); })
        .meanwhile([this](Route& r) { r.wait(2.7).then([this] { playEffect(WHISTLE); }); })
        .tween(girl, 3.2, {{"x", 428}, {"y", 500}})
        .then([this] {
            // The side branch has held him still on "love" since 1.5 s into her run; now the same
            // clip plays.
            man->gotoAndPlay("love");
            playEffect(VICTORY);
        })
        .wait(2)
        .win("我想我恋爱了");
}

// The hero steps onto the crossing and a kid on a tricycle runs him over.
void GameSceneFallInLove::runOver() {
    beginRoute()
        .then([this] {
            setRunAction(man, 0.2, 6);
            // animate sets the walk going without holding up the route. After the 0.5 s wait the
            // kid rides for 0.7 s, so he arrives just as the 1.2 s walk ends.
            animate(man, 1.2, {{"x", 359}, {"y", 587}});
            playEffect(FOOTSTEPS);
            setZIndex(guide.get(), getZIndex(man.get()) - 1);
        })
        .wait(0.5)
        .then([this] {
            // Placed at the start of his ride before he is shown, so he does not flash up at his
            // old spot.
            kid->setPosition(662, 773);
            kid->setVisible(true);
            playEffect(CRASH);
        })
        .tween(kid, 0.7, {{"x", 390}, {"y", 624}})
        .step([this](Route::Next next) { burst(349, 536, next); })
        .then([this] {
            playEffect(HERO_HIT);
            man->gotoAndStop("die");
            kid->gotoAndStop("jingya");
        })
        .wait(0.5)
        .then([this] {
            playEffect(SPEED_UP);
            kid->gotoAndPlay("speedUp");
        })
        .tween(kid, 1, {{"x", 106}, {"y", 436}})
        .then([this] {
            playEffect(DRIFT);
            kid->gotoAndStop("zhuan");
        })
        .tween(kid, 0.4, {{"x", 49}, {"y", 369}})
        .then([this] {
            // From here he rides behind the house, so he can be hidden at the end of the tween.
            setZIndex(kid.get(), getZIndex(house.get()) - 1);
            kid->gotoAndPlay("speedUp2");
        })
        .tween(kid, 0.7, {{"x", 248}, {"y", 283}})
        .then([this] { kid->setVisible(false); })
        .lose("小子，今晚山道上见！");
}

// The neighbour opens the window and empties his foot bath over the hero.
void GameSceneFallInLove::soaked() {
    beginRoute()
        .then([this] {
            windows->gotoAndPlay("open");
            laowang->setVisible(true);
            bubble = say("green", "洗完脚真舒服啊～", false, laowang->x() + 100, laowang->y() - 150);
        })
        .meanwhile([this](Route& side) {
            // The main route waits for frame 20 of laowang, whose clip onInit left stopped. This
            // branch starts it after 2 s; without it that wait would not end.
            side.wait(2).then([this] {
                drop(bubble);
                laowang->gotoAndPlay("normal");
            });
        })
        .atFrame(laowang, 20)
        .then([this] {
            playEffect(SPLASH);
            man->gotoAndPlay("shishen");
        })
        .meanwhile([this](Route& side) { side.wait(0.3).then([this] { playEffect(CRY); }); })
        .wait(2)
        .lose("呜呜呜，我不要过泼水节！");
}

// The hero crosses over to ask the bully the way and is punched away.
void GameSceneFallInLove::punched() {
    // The side branch is set to watch for the punch from the start, though "hit" plays only after
    // the walk and two bubbles, about 6 s in. The main chain has no ending of its own: the loss
    // comes from the side branch through knockAway.
    beginRoute()
        .then([this] {
            setZIndex(man.get(), getZIndex(bigMan.get()));
            // Order matters: this reads the hero's index after the line above has changed it.
            setZIndex(boy.get(), getZIndex(man.get()));
            setRunAction(man, 0.2, 10);
            playEffect(FOOTSTEPS);
        })
        .meanwhile([this](Route& side) {
            // The punch lands at frame 73 of the bully's "hit".
            side.atFrame(bigMan, 73)
                .then([this] {
                    playEffect(PUNCH);
                    playEffect(SNEER);
                    boy->gotoAndPlay("happy");
                })
                .step([this](Route::Next next) { burst(224, 598, next); })
                .then([this] { knockAway(); });
        })
        .tween(man, 2, {{"x", 243}, {"y", 682}})
        .then([this] {
            playEffect(TURN_HEAD);
            man->gotoAndPlay("look");
            // Placed from the speaker's position: the walk ended at (243, 682), so the bubble's
            // centre is (153, 442).
            bubble = say("blue", "请问学校怎么走？", true, man->x() - 90, man->y() - 240);
        })
        .wait(2)
        .then([this] {
            drop(bubble);
            bubble = say("green", "小子，看什么看？", true, bigMan->x() - 90, bigMan->y() - 262);
        })
        .wait(2)
        .then([this] {
            drop(bubble);
            // Set before the clip starts, so the punch runs through once instead of starting over.
            bigMan->setLoop(false);
            bigMan->gotoAndPlay("hit");
        });
}

// The hero flies up from where his feet were and comes down on the pavement,
// his whole picture on the stage (a fall of 200 took him off its bottom edge).
void GameSceneFallInLove::knockAway() {
    man->setVisible(false);
    HitManDie fly;
    fly.target = spr_game.get();
    engine::Rect b = man->boundsIn(spr_game.get());
    fly.x = man->x();
    // His feet are taken from the lower edge of his bounds, which holds wherever the clip's own
    // origin lies.
    fly.y = b.y + b.height;
    fly.moveX = -40;
    fly.downLength = 70;
    // The stage's bottom edge is converted to scene coordinates, because fly works in the space of
    // spr_game, which is aligned to the stage.
    double stageBottom = spr_game->globalToLocal({0, Game::stage().stageHeight()}).y;
    double landingTop = stageBottom - FLYING_HERO_SIZE - LANDING_MARGIN;
    // Solved backwards from the landing: the picture's top starts at fly.y - RISE, moves by moveY,
    // then by downLength. With stageBottom 1000 landingTop is 590; with fly.y 700 moveY is RISE -
    // 180, so the top goes to 520 and then to 590.
    fly.moveY = landingTop - fly.downLength - (fly.y - HitManDie::RISE);
    fly.failCallback = [this] { route().wait(1.5).lose("这大块头眼神真不好！"); };
    if (auto hero = hitManDie(fly)) hero->setName("flyingMan");
}

engine::MovieClipPtr GameSceneFallInLove::say(const std::string& color, const std::string& text, bool mirrored,
                                              double x, double y) {
    return sayAt(spr_game.get(), color, text, x, y, 22, mirrored);
}

// The timer is set outside the null check, because it is `then`, not the picture, that lets the
// caller's route move on. The lambda's copy of b1 keeps the picture alive until it is dropped.
void GameSceneFallInLove::burst(double x, double y, std::function<void()> then) {
    auto b1 = createCommonImg("b1");
    if (b1) {
        b1->setPosition(x, y);
        b1->setScale(0.7);
        spr_game->addChild(b1);
    }
    setTimeout(0.2, [this, b1, then] {
        drop(b1);
        then();
    });
}

}  // namespace mipo
