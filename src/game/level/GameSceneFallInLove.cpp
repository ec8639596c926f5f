#include "game/level/GameSceneFallInLove.h"

#include "game/Find.h"
#include "log.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneFallInLove";

void drop(const engine::DisplayObjectPtr& obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj.get(), true);
}
}  // namespace

GameSceneFallInLove::GameSceneFallInLove()
    : LevelRef(TAG, levelAssets(TAG, {"water", "speedUp", "piaoyi", "koushao", "hitCar", "hit"})) {}

void GameSceneFallInLove::onInit() {
    createYellowBg();
    spr_game = createSprite("spr_game");
    if (!spr_game) return;
    addChild(spr_game);
    engine::Rect b = spr_game->boundsIn(spr_game.get());
    spr_game->setPivotX(b.x + b.width / 2);
    spr_game->setPivotY(b.y + b.height);
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, 0.0);

    auto clip = [this](const char* name) { return findAs<engine::MovieClip>(spr_game.get(), name); };
    man = clip("man");
    girl = clip("girl");
    boy = clip("boy");
    bigMan = clip("bigMan");
    guide = clip("guide");
    kid = clip("kid");
    laowang = clip("laowang");
    windows = clip("windows");
    guideRect = findAs<engine::Image>(spr_game.get(), "guideRect");
    house = findAs<engine::Image>(spr_game.get(), "house");
    if (!man || !girl || !boy || !bigMan || !guide || !kid || !laowang || !windows || !guideRect || !house) {
        log(TAG, "场景素材不完整");
        return;
    }
    for (auto& mc : {man, girl, boy, bigMan}) mc->gotoAndPlay("normal");
    for (auto& mc : {guide, kid, laowang, windows}) mc->gotoAndStop("normal");
    kid->setVisible(false);
    laowang->setVisible(false);
    guideRect->setTouchable(false);
    guidePos = {guide->x(), guide->y()};

    addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) { onTouch(e); });
    setDragEvent(
        guide,
        [this](DisplayObject*) {
            if (isOver) return;
            if (!hitObjects(guide.get(), guideRect.get())) {
                animate(guide, 0.15, {{"x", guidePos.x}, {"y", guidePos.y}});
                return;
            }
            isOver = true;
            guide->gotoAndStop("show");
            guide->setPosition(358, 486);
            man->gotoAndStop("normal");
            setTimeout(1, [this] { girlRun(); });
        },
        [this] {
            if (isOver) removeDragEvent(guide.get());
        });
}

// The goddess comes round the corner, swerves round the sign and runs past the hero.
void GameSceneFallInLove::girlRun() {
    setRunAction(girl, 0.2, 4);
    animate(girl, 0.8, {{"x", 142}, {"y", 343}})->setOnComplete([this] {
        girl->gotoAndStop("run");
        setZIndex(girl.get(), getZIndex(guide.get()) - 1);
        setRunAction(girl, 0.2, 16);
        setTimeout(1.5, [this] { man->gotoAndStop("love"); });
        setTimeout(2.7, [this] { playEffect(12); });
        animate(girl, 3.2, {{"x", 428}, {"y", 500}})->setOnComplete([this] {
            man->gotoAndPlay("love");
            playEffect(9);
            setTimeout(2, [this] { gameWin("我想我恋爱了"); });
        });
    });
}

void GameSceneFallInLove::onTouch(engine::Event& event) {
    if (isOver) return;
    auto& te = static_cast<engine::TouchEvent&>(event);
    const engine::Touch* t = te.getTouch(this, engine::TouchPhase::Began);
    if (!t) return;
    auto target = t->target.lock();
    if (!target) return;
    std::string name = target->name();
    if (name.empty() && target->parent()) name = target->parent()->name();
    if (name == "line") runOver();
    else if (name == "windows") soaked();
    else if (name == "bigMan") punched();
}

// The hero steps onto the crossing and a kid on a tricycle runs him over.
void GameSceneFallInLove::runOver() {
    isOver = true;
    setRunAction(man, 0.2, 6);
    animate(man, 1.2, {{"x", 359}, {"y", 587}});
    playEffect(10);
    setZIndex(guide.get(), getZIndex(man.get()) - 1);
    setTimeout(0.5, [this] {
        kid->setPosition(662, 773);
        kid->setVisible(true);
        playEffect(4);
        animate(kid, 0.7, {{"x", 390}, {"y", 624}})->setOnComplete([this] {
            burst(349, 536, [this] {
                playEffect(7);
                man->gotoAndStop("die");
                kid->gotoAndStop("jingya");
                setTimeout(0.5, [this] {
                    playEffect(5);
                    kid->gotoAndPlay("speedUp");
                    animate(kid, 1, {{"x", 106}, {"y", 436}})->setOnComplete([this] {
                        playEffect(6);
                        kid->gotoAndStop("zhuan");
                        animate(kid, 0.4, {{"x", 49}, {"y", 369}})->setOnComplete([this] {
                            setZIndex(kid.get(), getZIndex(house.get()) - 1);
                            kid->gotoAndPlay("speedUp2");
                            animate(kid, 0.7, {{"x", 248}, {"y", 283}})->setOnComplete([this] {
                                kid->setVisible(false);
                                gameOver("小子，今晚山道上见！");
                            });
                        });
                    });
                });
            });
        });
    });
}

// The neighbour opens the window and empties his foot bath over the hero.
void GameSceneFallInLove::soaked() {
    isOver = true;
    windows->gotoAndPlay("open");
    laowang->setVisible(true);
    auto bubble = say("green", "洗完脚真舒服啊～", false, laowang->x() + 100, laowang->y() - 150);
    setTimeout(2, [this, bubble] {
        drop(bubble);
        laowang->gotoAndPlay("normal");
    });
    addScript(laowang, 20, [this] {
        playEffect(2);
        man->gotoAndPlay("shishen");
        setTimeout(0.3, [this] { playEffect(3); });
        setTimeout(2, [this] { gameOver("呜呜呜，我不要过泼水节！"); });
    });
}

// The hero crosses over to ask the bully the way and is punched away.
void GameSceneFallInLove::punched() {
    isOver = true;
    setZIndex(man.get(), getZIndex(bigMan.get()));
    setZIndex(boy.get(), getZIndex(man.get()));
    setRunAction(man, 0.2, 10);
    playEffect(10);
    animate(man, 2, {{"x", 243}, {"y", 682}})->setOnComplete([this] {
        playEffect(1);
        man->gotoAndPlay("look");
        auto ask = say("blue", "请问学校怎么走？", true, man->x() - 90, man->y() - 240);
        setTimeout(2, [this, ask] {
            drop(ask);
            auto glare = say("green", "小子，看什么看？", true, bigMan->x() - 90, bigMan->y() - 262);
            setTimeout(2, [this, glare] {
                drop(glare);
                bigMan->setLoop(false);
                bigMan->gotoAndPlay("hit");
            });
        });
    });
    addScript(bigMan, 73, [this] {
        playEffect(11);
        burst(224, 598, [this] {
            man->setVisible(false);
            HitManDie fly;
            fly.target = spr_game.get();
            // From the hero's feet: the bottom of his bounds.
            engine::Rect b = man->boundsIn(spr_game.get());
            fly.x = man->x();
            fly.y = b.y + b.height;
            fly.moveX = -40;
            fly.moveY = 200;
            fly.downLength = 70;
            fly.failCallback = [this] { setTimeout(1.5, [this] { gameOver("这大块头眼神真不好！"); }); };
            hitManDie(fly);
        });
        playEffect(8);
        boy->gotoAndPlay("happy");
    });
}

engine::MovieClipPtr GameSceneFallInLove::say(const std::string& color, const std::string& text, bool mirrored,
                                              double x, double y) {
    auto d = createDialog(color, text, 22, mirrored);
    if (!d) return nullptr;
    d->setPosition(x, y);
    spr_game->addChild(d);
    return d;
}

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
