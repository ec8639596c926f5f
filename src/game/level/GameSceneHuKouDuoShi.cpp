#include "game/level/GameSceneHuKouDuoShi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneHuKouDuoShi";
const char* WAITED = "说好的有情饮水饱呢？";
const char* FLATTENED = "扁得能直接贴墙当海报了！";
const char* MUSTARD = "今天是我的芥末日！";
const char* SNATCHED = "虎口夺食，真香！";

}  // namespace

GameSceneHuKouDuoShi::GameSceneHuKouDuoShi()
    : LevelRef(TAG, levelAssets(TAG, {"penhuo", "nvshengxiao", "dakaimen", "chi", "beizhengcanjiao"})) {}

void GameSceneHuKouDuoShi::onInit() {
    createGreenBg();
    _game = addScene("spr_gameScene");
    if (!_game) return;
    align(_game.get());

    if (!bindParts(_game.get(), {{"cg", cg}, {"mipo", mipo}, {"bing", bing}, {"luyiba", luyiba},
                                 {"mustard", mustard}, {"mustard_ji", mustardS}, {"belt", belt}}))
        return;
    cg->setLoop(false);
    cg->gotoAndPlay(0);
    // The green cover behind the cut-scene, centred on the scene and covering the stage.
    if ((cover = createCommonImg("bgGreen"))) {
        double w = cover->width(), h = cover->height();
        cover->setPivotX(w / 2);
        cover->setPivotY(h / 2);
        const auto& st = Game::stage();
        if (w > 0 && h > 0) cover->setScale(std::max({1.0, st.stageWidth() / w, st.stageHeight() / h}));
        cover->setPosition(0, 0);
        _game->addChildAt(cover, _game->childIndex(cg.get()));
    }
    mustardS->setVisible(false);
    for (auto& mc : {luyiba, bing, mipo}) mc->gotoAndPlay("standby");

    addScript(cg, 40, [this] { playEffect(DOOR); });
    const int last = cg->totalFrames() - 1;
    addScript(cg, last, [this, last] {
        removeScript(cg.get(), last);
        cutSceneOver();
    });
}

// The cut-scene has played: the belt starts and the player may act.
void GameSceneHuKouDuoShi::cutSceneOver() {
    drop(cover);
    drop(cg);
    dealWithSushi(sArr);
    setContainerIsNullTouch(_game.get());
    setContainerTouchGroup(_game.get());
    _game->addEventListener(
        engine::EventType::TOUCH, [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); },
        weak_from_this());
    started = true;
}

void GameSceneHuKouDuoShi::dealWithSushi(std::vector<engine::MovieClipPtr>& row, double startX) {
    const int beltIndex = _game->childIndex(belt.get());
    for (int i = 0; i < ROW; ++i) {
        auto plate = createMovieClip("mc_sushi");
        if (!plate) return;
        plate->setName("sushi" + std::to_string(i));
        _game->addChildAt(plate, beltIndex + 1);
        row.push_back(plate);
        randomSushi(plate);
        plate->setPosition(startX - i * moveJuLi * ROW_STEP, PLATE_Y);
        plate->setTouchable(false);
    }
}

void GameSceneHuKouDuoShi::randomSushi(const engine::MovieClipPtr& plate) {
    int kind = static_cast<int>(1 + engine::random01() * 4);
    plate->gotoAndStop("sushi" + std::to_string(std::clamp(kind, 1, 4)));
}

// ---------------------------------------------------------------- the belt

void GameSceneHuKouDuoShi::onFrame() {
    LevelRef::onFrame();
    if (!started || isPause()) return;
    for (std::size_t k = 0; k < sArr.size(); ++k) beltRules(k);
}

void GameSceneHuKouDuoShi::beltRules(std::size_t k) {
    const auto& plate = sArr[k];
    const engine::MovieClipPtr back = k < sushiReScaleArr.size() ? sushiReScaleArr[k] : nullptr;
    if (_isSushiMove) {
        plate->setX(plate->x() + moveJuLi);
        if (moveJuLi < 0) {
            if (back) back->setX(back->x() - 1);
            luyiba->gotoAndPlay("look");
        } else if (plate->x() > ROW_END) {
            ++eatNum;
            randomSushi(plate);
            plate->setX(ROW_START);
        }
    }
    // A plate coming up to the glutton (or gone past him): he gets ready to eat
    // and the hero shrinks back, unless the hero is busy with a plate or the mustard.
    if (!isOver && luyiba->x() - plate->x() < NEAR_GLUTTON) {
        stringT = plate;
        const std::string label = mipo->currentLabel();
        if (label != "wantTohand" && label != "wantTohand1" && label != "mustard" && !_iseat) {
            _iseat = true;
            mipo->setLoop(false);
            mipo->gotoAndPlay("fear");
        } else if (!mustard->visible()) {
            _cheakMustard = true;
            _iseat = true;
        }
    }
    if (moveJuLi < 0 && back && back->x() - mipo->x() < AT_HERO && _isSushiMove) snatched();
    if (!isOver && std::abs(plate->x() - luyiba->x()) < AT_GLUTTON) {
        if (_iseat && !_cheakMustard) {
            plate->gotoAndStop("standby");
            luyiba->gotoAndPlay("eat");
            if (_isPaly) {
                _isPaly = false;
                playEffect(EAT);
            }
            mipo->gotoAndStop("fear");
            setTimeout(0.3, [this] {
                luyiba->gotoAndPlay("standby");
                _iseat = false;
                _isPaly = true;
                if (eatNum == 1 && !isOver) waitedTooLong();
            });
        } else if (_cheakMustard && stringT && stringT->currentLabel() != "standby") {
            mustardRoute();
        }
    }
}

// ---------------------------------------------------------------- input

void GameSceneHuKouDuoShi::onTouch(engine::TouchEvent& e) {
    if (isOver) return;
    const engine::Touch* t = e.getTouch(_game.get());
    if (!t) return;
    auto target = t->target.lock();
    const std::string name = target ? target->name() : std::string();
    switch (t->phase) {
    case engine::TouchPhase::Began:
        if (name == "mipo") {
            flattened();
        } else if (name == "mustard") {
            mustard->setVisible(false);
            mipo->setLoop(false);
            mipo->gotoAndPlay("mustard");
        } else if (name == "belt") {
            distanceX = 0;  // each touch is judged by its own steps
        }
        break;
    case engine::TouchPhase::Moved:
        if (name == "belt")
            distanceX = std::max(distanceX, t->previousGlobalX - t->globalX);
        else
            distanceX = 0;
        break;
    case engine::TouchPhase::Ended:
        if (name == "belt" && distanceX > FLICK_STEP) flicked();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- the win

// A flick to the left: the belt turns the other way and a fresh row comes from the right.
void GameSceneHuKouDuoShi::flicked() {
    beginRoute().then([this] {
        distanceX = 0;
        belt->setScaleX(-1);
        luyiba->gotoAndPlay("look");
        mipo->gotoAndPlay("take");
        bing->gotoAndPlay("take");
        moveJuLi = -1;
        dealWithSushi(sushiReScaleArr, ROW_END);
    });
}

// The first plate of the new row is at the hero: the belt stops and the two eat.
void GameSceneHuKouDuoShi::snatched() {
    route()
        .then([this] {
            _isSushiMove = false;
            mipo->gotoAndPlay("take");
            bing->gotoAndPlay("take");
        })
        .wait(0.5)
        .then([this] {
            for (std::size_t i = 0; i < 2 && i < sushiReScaleArr.size(); ++i) sushiReScaleArr[i]->gotoAndStop("standby");
            playEffect(EAT);
            mipo->gotoAndPlay("eat");
            bing->gotoAndPlay("eat");
        })
        .wait(0.5)
        .then([this] {
            playEffect(SLY_LAUGH);
            playEffect(WOMAN_LAUGH);
            mipo->gotoAndPlay("take");
            bing->gotoAndPlay("take");
        })
        .wait(1.5)
        .win(SNATCHED);
}

// ---------------------------------------------------------------- the losses

// A lap of the belt gone and still nothing to eat: the goddess slaps the hero away.
void GameSceneHuKouDuoShi::waitedTooLong() {
    beginRoute()
        .then([this] {
            playEffect(HMPH);
            bing->gotoAndPlay("angry");
            bubble = say("blue", "我们是来吃空气的吗？！", bing->x() - 1.5 * bing->width(),
                         bing->y() - 1.5 * bing->height());
        })
        .wait(2)
        .then([this] {
            drop(bubble);
            mipo->setVisible(false);
            bing->stop();
            playEffect(SLAP);
            playEffect(CRY_OUT);
            knockAway(true, WAITED);
        });
}

// The hero reaches for a plate and the glutton flattens him. Not while he holds the mustard.
void GameSceneHuKouDuoShi::flattened() {
    if (!mustard->visible()) return;
    beginRoute()
        .then([this] {
            _iseat = true;
            if (mipo->currentLabel() == "fear") {
                mipo->gotoAndPlay("wantTohand1");
            } else {
                mipo->setLoop(false);
                mipo->gotoAndPlay("wantTohand");
            }
        })
        .wait(1)
        .then([this] {
            luyiba->setLoop(false);
            luyiba->gotoAndPlay("hit");
        })
        .wait(0.5)
        .then([this] {
            luyiba->gotoAndPlay("hit1");
            mipo->setVisible(false);
            playEffect(HERO_STRUCK);
            playEffect(CRY_OUT);
            knockAway(false, FLATTENED);
        });
}

// The hero squirts mustard on the glutton's plate; he eats it and breathes fire over the hero.
void GameSceneHuKouDuoShi::mustardRoute() {
    beginRoute()
        .then([this] {
            _isSushiMove = false;
            mipo->setLoop(true);
            mipo->gotoAndPlay("mustard1");
            mustardS->setVisible(true);
            bubble = say("green", "吃吧，最好吃死你！", mipo->x() - 0.8 * mipo->width(), mipo->y() - mipo->height());
        })
        .meanwhile([this](Route& r) {
            // The fire reaches the hero at frame 21 of the glutton's "hot1".
            r.atFrame(luyiba, 21).then([this] {
                mipo->setLoop(true);
                mipo->gotoAndPlay("bleak");
                bing->gotoAndPlay("sigh");
            });
        })
        .wait(2)
        .then([this] {
            mipo->gotoAndPlay("snicker");
            drop(bubble);
            mipo->gotoAndStop(25);
            luyiba->gotoAndPlay("standby");
        })
        .wait(0.2)
        .then([this] {
            if (stringT) stringT->gotoAndStop("standby");
            mustardS->setVisible(false);
            luyiba->gotoAndPlay("eat");
            playEffect(EAT_MUSTARD);
        })
        .wait(0.5)
        .then([this] {
            luyiba->setLoop(false);
            bing->setLoop(false);
            // Just behind the glutton (and still in front of the back wall), so his fire covers him.
            setZIndex(mipo.get(), getZIndex(luyiba.get()));
            luyiba->gotoAndPlay("hot1");
            playEffect(FIRE);
        })
        .wait(2)
        .lose(MUSTARD);
}

void GameSceneHuKouDuoShi::knockAway(bool palm, const std::string& caption) {
    HitManDie fly;
    fly.target = _game.get();
    fly.x = mipo->x();
    fly.y = mipo->y() + mipo->height();
    fly.isShowPalm = palm;
    fly.isLeftHand = true;
    fly.failCallback = [this, caption] { route().wait(1).lose(caption); };
    hitManDie(fly);
}

engine::MovieClipPtr GameSceneHuKouDuoShi::say(const std::string& color, const std::string& text, double x, double y) {
    return sayAt(_game.get(), color, text, x, y, 22, true);  // the tail points right, to the speaker
}

}  // namespace mipo
