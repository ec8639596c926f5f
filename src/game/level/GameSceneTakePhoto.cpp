#include "game/level/GameSceneTakePhoto.h"

#include "engine/text/TextField.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneTakePhoto";
constexpr double SCENE_WIDTH = 605;
}  // namespace

GameSceneTakePhoto::GameSceneTakePhoto() : LevelRef(TAG, levelAssets(TAG, {"run", "photo", "jiao"})) {}

void GameSceneTakePhoto::onInit() {
    createGreenBg();
    bg = createMovieClip("bg");
    if (!bg) return;
    bg->stop();
    bg->setPosition((Game::stage().stageWidth() - SCENE_WIDTH) / 2, 0);
    addChild(bg);

    if (!bindParts(bg.get(), {{"tumbo", tumbo}, {"girl", girl}, {"man", man}, {"head", head}, {"body", body},
                              {"zipaigan", gan}, {"weilan", weilan}}))
        return;
    tumbo->gotoAndPlay("daiji");
    girl->gotoAndStop(0);
    man->gotoAndPlay("daiji");
    head->gotoAndStop(0);
    gan->gotoAndStop(0);
    weilan->setTouchable(false);
    for (auto& mc : {tumbo, man, head, body, gan}) mc->setTouchGroup(true);

    onTaps({{"tumbo", [this] { isMove ? perfectSelfie() : feetPhoto(); }},
            {"man", [this] { phoneStolen(); }},
            {"head", [this] { bitten(); }},
            {"body", [this] { bitten(); }}},
           TapPhase::Ended);
    gan->addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) { onStickTouch(e); }, weak_from_this());
}

// The pull gesture: a finger that goes down on the stick and travels more than
// PULL units left and more than PULL units up from there pulls it out.
void GameSceneTakePhoto::onStickTouch(engine::Event& e) {
    if (isOver) return;
    const engine::Touch* t = static_cast<engine::TouchEvent&>(e).getTouch(gan.get());
    if (!t) return;
    switch (t->phase) {
        case engine::TouchPhase::Began:
            isTouch = true;
            touchX = t->globalX;
            touchY = t->globalY;
            break;
        case engine::TouchPhase::Moved:
            if (isTouch && t->globalX < touchX - PULL && t->globalY < touchY - PULL) {
                gan->gotoAndStop("win");
                isMove = true;
            }
            break;
        case engine::TouchPhase::Ended:
            isTouch = false;
            break;
        default:
            break;
    }
}

// The long stick frames the whole giraffe: the shot at frame 10 of the stick's "win".
void GameSceneTakePhoto::perfectSelfie() {
    beginRoute()
        .then([this] {
            man->stop();
            tumbo->stop();
        })
        .meanwhile([this](Route& shot) {
            shot.atFrame(gan, 10)
                .then([this] {
                    playEffect(SHUTTER);
                    girl->gotoAndStop("win");
                })
                .wait(3)
                .win("完美自拍，女神给满分！");
        })
        .then([this] {
            gan->setLoop(false);
            gan->gotoAndPlay("win");
        });
}

// The short stick only reaches the giraffe's feet; the goddess slaps the hero away.
void GameSceneTakePhoto::feetPhoto() {
    beginRoute()
        .then([this] {
            playEffect(SHUTTER);
            tumbo->stop();
            man->stop();
            girl->gotoAndStop("pose");
        })
        .untilEnd(gan, "photo")
        .wait(2)
        .then([this] {
            gan->gotoAndStop(0);
            girl->gotoAndPlay("angry");
            say("green", "全拍的是脚，白摆姿势了！", 18, true, girl->x() + 40, girl->y() - 65);
        })
        .wait(2)
        .step([this](Route::Next next) {
            // From the hero's picture: its top left corner (his clip's origin sits by his speech bubble).
            engine::Rect b = tumbo->boundsIn(bg.get());
            HitManDie fly;
            fly.target = bg.get();
            fly.x = b.x + 50;
            fly.y = b.y + b.height + 100;
            fly.isShowPalm = true;
            fly.isLeftHand = true;
            fly.failCallback = next;
            tumbo->setVisible(false);
            gan->setVisible(false);  // the stick goes with the hand that held it
            hideBubble();
            playEffect(SLAP);
            if (!hitManDie(fly)) next();
        })
        .lose("男朋友不会拍照？换一个！");
}

// The hero hands the phone to the passer-by, who counts down and runs off with it.
void GameSceneTakePhoto::phoneStolen() {
    beginRoute()
        .then([this] {
            tumbo->stop();
            man->stop();
            say("green", "大叔，帮我们拍张照吧？", 23, false, tumbo->x() - tumbo->width() + 20, tumbo->y() - 40);
        })
        .wait(2)
        .then([this] { say("blue", "没问题～", 23, true, man->x() + 40, man->y() - 65); })
        .wait(1.5)
        .then([this] {
            hideBubble();
            setRunAction(tumbo, 0.1, 10);
            playEffect(FOOTSTEPS);
            setZIndex(tumbo.get(), 100);
            gan->gotoAndStop("drop");  // handed over: the hero's walk shows it in his hand
        })
        .untilEnd(tumbo, "walk")
        .then([this] { man->gotoAndStop("run"); })
        .wait(0.5)
        .then([this] {
            man->gotoAndStop(45);
            setRunAction(tumbo, 0.1);
            playEffect(FOOTSTEPS);
        })
        .untilEnd(tumbo, "back")
        .then([this] {
            man->gotoAndStop(60);
            man->setLoop(false);
            tumbo->setOnComplete(nullptr);
            say("blue", "3", 24, true, man->x() + 40, man->y() - 65);
        })
        .wait(1)
        .then([this] { countdown(2); })
        .wait(1)
        .then([this] { countdown(1); })
        .wait(1)
        .then([this] { countdown(0); })
        .wait(1)
        .then([this] {
            man->gotoAndPlay(60);
            playEffect(RUN_AWAY);
            hideBubble();
        })
        .meanwhile([this](Route& r) {
            r.wait(1).then([this] {
                tumbo->setLoop(true);
                tumbo->gotoAndPlay("cry");
                playEffect(CRY);
                girl->gotoAndStop("scare");
            });
        })
        .wait(3)
        .lose("防火防盗防隔壁！");
}

// The countdown bubble shows n, or the insult after 1.
void GameSceneTakePhoto::countdown(int n) {
    if (!bubble) return;
    if (auto word = findAs<engine::TextField>(bubble.get(), "word"))
        word->setText(n > 0 ? std::to_string(n) : "傻瓜，手机归我啦！");
}

// The giraffe bends over the fence and bites the hero, who drops the phone and cries.
void GameSceneTakePhoto::bitten() {
    beginRoute()
        .then([this] {
            man->stop();
            head->setLoop(false);
            head->gotoAndPlay("move");
        })
        .atFrame(head, 29)
        .then([this] {
            playEffect(SCREAM);
            gan->setLoop(false);
            gan->gotoAndPlay("drop2");
        })
        .untilEnd(tumbo, "eat")
        .then([this] {
            tumbo->setOnComplete(nullptr);
            tumbo->setLoop(true);
            tumbo->gotoAndPlay("cry2");
            playEffect(CRY);
        })
        .wait(2)
        .lose("个子高就能欺负人吗？！");
}

void GameSceneTakePhoto::say(const std::string& color, const std::string& text, double size, bool mirrored, double x,
                             double y) {
    hideBubble();
    bubble = createDialog(color, text, size, mirrored);
    if (!bubble) return;
    bubble->setName("bubble");
    bubble->setPosition(x, y);
    bg->addChild(bubble);
}

void GameSceneTakePhoto::hideBubble() {
    if (bubble) bubble->setVisible(false);
}

}  // namespace mipo
