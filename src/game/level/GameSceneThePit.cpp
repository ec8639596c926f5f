#include "game/level/GameSceneThePit.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneThePit";

// Where the slapped hero flies off, in the hero clip's own units (its origin
// is at his feet): over the middle of the pit, sliding down into the hole he dug.
constexpr double FLY_X = -182;
constexpr double FLY_Y = -224;
}  // namespace

GameSceneThePit::GameSceneThePit() : LevelRef(TAG, levelAssets(TAG, {"xiayu", "watu"})) {}

void GameSceneThePit::onInit() {
    createYellowBg();
    _game = addScene("spr_gameScene");
    if (!_game) return;
    align(_game.get());
    setContainerTouchGroup(_game.get());
    setContainerIsNullTouch(_game.get());

    if (!bindParts(_game.get(), {{"tumbo", tumbo}, {"girl", girl}, {"yu", yu}, {"shui", shui}, {"chan", chan},
                                 {"cloud1", cloud1}, {"cloud2", cloud2}, {"sun", sun}, {"shan", shan}}))
        return;
    tumbo->gotoAndPlay("standby");
    girl->gotoAndPlay("standby");
    yu->setVisible(false);
    shui->setVisible(false);
    sun->setTouchable(false);
    shan->setTouchable(false);

    onTaps({{"tumbo", [this] { leap(); }},
            {"girl", [this] { lift(); }},
            {"chan", [this] { dig(); }},
            // A cloud picked up is drawn over everything while it is dragged.
            {"cloud1", [this] { if (!_isTouchC1) setZIndex(cloud1.get(), _game->numChildren() - 1); }},
            {"cloud2", [this] { if (!_isTouchC2) setZIndex(cloud2.get(), _game->numChildren() - 1); }}});
    armCloud(cloud1, _isTouchC1);
    armCloud(cloud2, _isTouchC2);
}

void GameSceneThePit::armCloud(const std::shared_ptr<engine::Image>& cloud, bool& covers) {
    dropDrag(
        cloud,
        [this, cloud, &covers] {
            if (!hitObjects(cloud.get(), sun.get())) return false;
            removeDragEvent(cloud.get());
            covers = true;
            dealWithCloud();
            return true;
        },
        0);
}

void GameSceneThePit::dealWithCloud() {
    if (!_isTouchC1 || !_isTouchC2) return;
    beginRoute()
        .then([this] {
            for (auto* o : {static_cast<DisplayObject*>(cloud1.get()), static_cast<DisplayObject*>(cloud2.get()),
                            static_cast<DisplayObject*>(girl.get()), static_cast<DisplayObject*>(chan.get())})
                o->setVisible(false);
            yu->setVisible(true);
            shui->setVisible(true);
            setZIndex(tumbo.get(), getZIndex(shui.get()) - 1);
            shui->setLoop(false);
            shui->gotoAndPlay(1);
            playEffect(RAIN);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("shuiyan");
        })
        .atFrame(tumbo, 470)
        .then([this] {
            // Out of the water and onto the grass, in front of the ground.
            setZIndex(tumbo.get(), getZIndex(shan.get()) + 1);
            playEffect(SNIGGER);
        })
        .wait(2)
        .win("这算不算鸳鸯浴？");
}

// He leaps for the rim, hangs in the air a moment and drops back in.
void GameSceneThePit::leap() {
    beginRoute()
        .wait(0.2)
        .then([this] {
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("pa");
            playEffect(JUMP);
        })
        .meanwhile([this](Route& r) { r.atFrame(tumbo, 51).then([this] { playEffect(GRUNT); }); })
        .meanwhile([this](Route& r) { r.atFrame(tumbo, 85).then([this] { playEffect(FALL); }); })
        .atFrame(tumbo, 60)
        .then([this] { tumbo->gotoAndStop(61); })
        .wait(1.5)
        .then([this] { tumbo->play(); })
        .atFrame(tumbo, TBF_chan - 1)
        .then([this] { tumbo->stop(); })
        .wait(2)
        .lose("你当自己会轻功吗？");
}

// He boosts the goddess up and out; she waves and runs off without him.
void GameSceneThePit::lift() {
    beginRoute()
        .then([this] {
            girl->setVisible(false);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("tai");
        })
        .atFrame(tumbo, TBF_shui - 1)
        .meanwhile([this](Route& r) { r.wait(0.5).then([this] { playEffect(CRY); }); })
        .wait(2)
        .lose("女人靠不住，漂亮的女人更靠不住！");
}

// He digs the pit deeper until the goddess slaps him into the wall.
void GameSceneThePit::dig() {
    beginRoute()
        .then([this] {
            chan->setVisible(false);
            tumbo->setLoop(false);
            tumbo->gotoAndPlay("chan");
            playEffect(DIG);
        })
        .atFrame(tumbo, TBF_tai - 2)
        .then([this] {
            girl->setX(girl->x() - 30);
            girl->gotoAndStop("angry");
        })
        .atFrame(tumbo, TBF_tai - 1)
        .then([this] {
            tumbo->stop();
            setZIndex(chan.get(), getZIndex(girl.get()) + 1);
            int g = getZIndex(girl.get()), h = getZIndex(tumbo.get());
            setZIndex(girl.get(), h);
            setZIndex(tumbo.get(), g);
            playEffect(SLAP);
        })
        .step([this](Route::Next next) {
            HitManDie fly;
            fly.target = tumbo.get();
            fly.x = FLY_X;
            fly.y = FLY_Y;
            fly.isShowPalm = true;
            fly.isLeftHand = true;
            fly.failCallback = next;
            if (!hitManDie(fly)) next();
        })
        .wait(2)
        .lose("嫌这坑还不够深吗？");
}

}  // namespace mipo
