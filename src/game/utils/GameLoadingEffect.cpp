/*
 * Plays the two segments of one movie, "open" to cover the display and "close" to uncover it, and
 * runs the waiting callbacks when a segment ends. reset() and close() store a callback and start a
 * segment; the movie's completion leads to onEnd, which runs what is stored and lets touches
 * through again. Until then the curtain takes the touches itself.
 */
#include "game/utils/GameLoadingEffect.h"

#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/core/EventLog.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

void GameLoadingEffect::onInit() {
    auto& stage = Game::stage();
    if (auto menu = Game::assets().bundle("CommonMenu")) _movie = menu->createMovieClip("mc_loading");
    if (!_movie) {
        log("缺少幕布 mc_loading");
    } else {
        _movie->setLoop(false);
        _movie->setX(stage.stageWidth() / 2 - _movie->width() / 2);
        _movie->setY(0);
        _movie->setOnComplete([this] { onEnd(); });
        addChild(_movie);
        _proTextBox = findByName(_movie.get(), "loadTxt");
        _proText = findAs<engine::TextField>(_movie.get(), "txt");
        if (_proTextBox) _proTextBox->setTouchable(false);
        if (_proText) _proText->setTouchable(false);
    }
    _bg = std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), 0x000000);
    _bg->setAlpha(0);
    addChild(_bg);
    // The curtain starts covering as soon as it is set up, with no callback waiting.
    reset(nullptr);
}

void GameLoadingEffect::setBlocking(bool b) {
    setTouchable(b);
    if (_movie) _movie->setTouchable(b);
    if (_bg) _bg->setTouchable(b);
}

void GameLoadingEffect::bringToTop() {
    if (parent()) setZIndex(this, 1 << 30);
}

void GameLoadingEffect::reset(std::function<void()> back) {
    setBlocking(true);
    _onBack = std::move(back);
    if (_movie) {
        _movie->gotoAndStop(0);
        _movie->gotoAndPlay("open");
    } else {
        // Without its art the curtain covers at once.
        Game::root()->setTimeout(0, [this] { onEnd(); });
    }
    bringToTop();
    if (_proText) _proText->setText("加载中");
    // No percentage equals -1, so the first pro() call of a new round reports even a repeated
    // value.
    _lastPercent = -1;
}

void GameLoadingEffect::close(std::function<void()> closeFun) {
    // Stored before the check, so the callback is kept even if the curtain isn't open and runs at
    // the next onEnd.
    if (closeFun) _closeBack = std::move(closeFun);
    if (!isOpen()) return;
    setBlocking(true);
    _movie->gotoAndPlay("close");
    bringToTop();
}

bool GameLoadingEffect::isOpen() const { return _movie && _movie->currentLabel() == "open"; }

void GameLoadingEffect::pro(double num) {
    // Rounds down: 0.456 shows 45%. The event is sent only when the whole number changes.
    int percent = static_cast<int>(std::floor(num * 100));
    if (_proText) _proText->setText(std::to_string(percent) + "%");
    if (percent != _lastPercent) {
        _lastPercent = percent;
        engine::emitEvent("progress " + std::to_string(percent));
    }
}

void GameLoadingEffect::onEnd() {
    log("播放结束", _movie ? _movie->currentLabel() : std::string());
    if (_onBack) {
        // Moved out and cleared before the call, so a callback that calls reset() can store a new
        // one without losing it.
        auto f = std::move(_onBack);
        _onBack = nullptr;
        f();
    }
    if (_closeBack) {
        auto f = std::move(_closeBack);
        _closeBack = nullptr;
        f();
    }
    setBlocking(false);
}

}  // namespace mipo
