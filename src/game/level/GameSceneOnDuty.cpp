#include "game/level/GameSceneOnDuty.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneOnDuty";

// The three stretches of the walk down the stairs, as offsets from the start.
constexpr engine::Point STRETCH1{17, 100}, STRETCH2{27, 180}, STRETCH3{37, 320};
}  // namespace

GameSceneOnDuty::GameSceneOnDuty()
    : LevelRef(TAG, levelAssets(TAG, {"tietongdaodi", "shuai", "nvxiao", "kousao", "hauxialai"})) {}

void GameSceneOnDuty::onInit() {
    createYellowBg();
    spr_game = addScene("spr_game", 0.5);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0, -30.0);

    if (!bindParts(spr_game.get(), {{"tumbo", tumbo}, {"xiaoMM", girl}, {"yangwei", yangwei}, {"tong", tong},
                                    {"shui", shui}, {"saoba", saoba}}))
        return;
    for (auto& mc : {tumbo, girl, yangwei, tong}) mc->gotoAndPlay("normal");
    shui->setVisible(false);
    saoba->setVisible(false);
    tbPoint = {tumbo->x(), tumbo->y()};

    // A tap only records the choice; the walk reads it at the end of a stretch.
    onTaps({{"yangwei", [this] { isOver = isTouchYW = true; }}, {"tong", [this] { isOver = isTouchTong = true; }}});
    setDragEvent(
        tumbo, [this](DisplayObject*) { onDrop(); }, nullptr,
        [this] {
            tumbo->gotoAndStop(0);
            isMove = true;
        });
    gameStar();
}

bool GameSceneOnDuty::onHandrail(double x, double y) const {
    return x > tbPoint.x - 90 && x < tbPoint.x - 30 && y > tbPoint.y - 20 && y < tbPoint.y + 30;
}

void GameSceneOnDuty::onDrop() {
    if (onHandrail(tumbo->x(), tumbo->y())) return slideDown();
    animate(tumbo, 0.3, {{"x", tbPoint.x}, {"y", tbPoint.y}});
    tumbo->setLoop(true);
    tumbo->gotoAndPlay("normal");
    isMove = false;
    removeAllTimeout();
    gameStar();
}

void GameSceneOnDuty::gameStar() {
    auto at = [this](engine::Point d) { return TweenProps{{"x", tbPoint.x + d.x}, {"y", tbPoint.y + d.y}}; };
    route()
        .wait(2)
        .step([this](Route::Next next) {
            if (isMove) return;  // held or on the handrail: the countdown lapses
            // He sets off and takes no more drags, whatever the finger does now.
            removeDragEvent(tumbo.get());
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("walk");
            next();
        })
        .tween(tumbo, 1, at(STRETCH1))
        .step([this](Route::Next next) { isTouchYW ? tripped() : next(); })
        .tween(tumbo, 0.7, at(STRETCH2))
        .step([this](Route::Next next) { isTouchTong ? bucketFalls() : next(); })
        .tween(tumbo, 1, at(STRETCH3))
        .then([this] { trampled(); });
}

void GameSceneOnDuty::restartHero(const std::string& label, bool loop) {
    tumbo->setPosition(tbPoint.x, tbPoint.y);
    tumbo->setLoop(loop);
    tumbo->gotoAndPlay(label);
}

// Dropped on the handrail: he hops on, slides down and lands on the newel post.
void GameSceneOnDuty::slideDown() {
    // Once on the rail he takes no more drags: a second drag would stop the
    // slide on its first frame and a second refused drop would cancel the
    // win's timer, leaving the level undecided.
    removeDragEvent(tumbo.get());
    removeAnimate(tumbo.get());
    route()
        .then([this] {
            restartHero("jumb", false);
            playEffect(SLIDE);
        })
        .atFrame(tumbo, 354)
        .then([this] {
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("kuku");
            playEffect(SHOW_OFF);
            girl->gotoAndPlay("xm");
        })
        .wait(1.5)
        .win("哥是练过的，小朋友千万不要模仿哦！");
}

// The rival sticks out a leg; the hero bumps down the stairs on his backside.
void GameSceneOnDuty::tripped() {
    route()
        .then([this] {
            yangwei->setLoop(false);
            yangwei->gotoAndPlay("shen");
            restartHero("ka", false);
            playEffect(SLIDE);
        })
        .wait(0.3)
        .then([this] { tumbo->gotoAndPlay("ka2"); })
        .wait(0.1)
        .then([this] {
            playEffect(SLIDE);
            tumbo->gotoAndPlay("hxlt");
            yangwei->setLoop(true);
            yangwei->gotoAndPlay("normal");
        })
        .atFrame(tumbo, 198)
        .then([this] {
            playEffect(GIRL_LAUGHS);
            girl->gotoAndPlay("xiao");
        })
        .wait(0.6)
        .lose("呜呜呜，我的一世英名全毁了……");
}

// The bucket tips over and soaks the goddess, who turns on the hero.
void GameSceneOnDuty::bucketFalls() {
    tumbo->gotoAndStop(0);
    playEffect(BUCKET_FALLS);
    tong->setLoop(false);
    tong->gotoAndPlay("dao");
    // Drawn over the goddess while the wave breaks on her.
    auto overGirl = [this] {
        setZIndex(shui.get(), getZIndex(tong.get()));
        setZIndex(shui.get(), getZIndex(girl.get()));
    };
    route()
        .atFrame(tong, 8)
        .then([this] { restartHero("fadai01", true); })
        .atFrame(tong, 42)
        .then([this] { girl->gotoAndStop(0); })
        .atFrame(tong, 48)
        .then([this, overGirl] {
            tumbo->gotoAndPlay("jingxia");
            shui->setVisible(true);
            overGirl();
        })
        .atFrame(tong, 61)
        .then(overGirl);
    route()
        .wait(1.4)
        .then([this] {
            shui->setVisible(false);
            playEffect(HUMPH);
            girl->gotoAndPlay("sq");
            saoba->setVisible(true);
        })
        .wait(0.6)
        .lose("原来这就是传说中的出水芙蓉……");
}

// The hero runs over the clean floor and the goddess slaps him away.
void GameSceneOnDuty::trampled() {
    route()
        .then([this] {
            restartHero("run", false);
            playEffect(FOOTSTEPS);
        })
        .atFrame(tumbo, 287)
        .then([this] {
            playEffect(HUMPH);
            playEffect(SLAP);
            girl->setLoop(false);
            girl->gotoAndPlay("pai");
            palm = overlayAt("left", tumbo->x(), girl->y() + 60);
            manDie = overlayAt("manDie", tumbo->x(), girl->y());
            if (palm) palm->setName("palm");
            if (manDie) {
                manDie->setName("manDie");
                manDie->setScale(0.6);
            }
        })
        .wait(0.2)
        .then([this] {
            tumbo->setVisible(false);
            if (palm) addChild(palm);
        })
        .wait(0.1)
        .then([this] {
            playEffect(CRY);
            if (manDie) addChild(manDie);
        })
        .step([this](Route::Next next) {
            auto t = manDie ? animate(manDie, 0.3, {{"scaleX", 1}, {"scaleY", 1}, {"y", manDie->y() - 40}}) : nullptr;
            if (!t) return next();
            t->setOnComplete(std::move(next));
        })
        .step([this](Route::Next next) {
            auto t = manDie ? animate(manDie, 2, {{"y", manDie->y() + 100}}) : nullptr;
            if (!t) return next();
            t->setOnComplete(std::move(next));
        })
        .lose("你是踩到狗屎了吗？！");
}

// The slap's pictures are placed by scene points but lie on top of the level,
// so the point is carried over into the level's space: they line up with the
// goddess at every stage width.
std::shared_ptr<engine::Image> GameSceneOnDuty::overlayAt(const std::string& name, double sceneX, double sceneY) {
    auto image = createCommonImg(name);
    if (!image) return nullptr;
    engine::Point p = globalToLocal(spr_game->localToGlobal({sceneX, sceneY}));
    image->setPosition(p.x, p.y);
    return image;
}

}  // namespace mipo
