/*
 * Runs a speech box as a sequence of phases driven by onFrame: an optional hidden delay, typing,
 * waiting for a touch or a timeout, the next queued message, and at last a fade that removes the
 * box. `_message` holds the characters still to be typed and `txtField` those already shown, so an
 * empty `_message` means that typing is finished. Each change of text goes through update(), which
 * fits the background and the arrow to it. The typing sound runs alongside and stops when typing
 * ends or the box leaves the stage.
 */
#include "game/utils/DialogBox.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "engine/display/Image.h"
#include "engine/text/FontLibrary.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

namespace {
// Length in bytes of the UTF-8 character that starts s.
size_t firstCharLength(const std::string& s) {
    if (s.empty()) return 0;
    auto c = static_cast<unsigned char>(s[0]);
    // The lead byte gives the length: 0xE5 >> 4 is 0xE, so 3 bytes. A byte that can't start a
    // character counts as 1, so typing still advances, and the min keeps a cut-off character
    // within the string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return std::min(n, s.size());
}
}  // namespace

std::shared_ptr<DialogBox> DialogBox::create(const std::string& message, double wz, double hz, double timeOut,
                                             const std::string& img, LevelRef* level) {
    auto box = std::make_shared<DialogBox>(message, timeOut);
    box->build(wz, hz, img);
    if (!level) level = Game::currentLevel();
    // Held weakly, so the box doesn't keep its level alive; level() answers null once it is gone.
    if (level) box->_level = level->weak_from_this();
    if (!level) {
        log("DialogBox: 没有当前关卡，对话框不会更新");
        return box;
    }
    level->addToFrame(box);
    // The first box made while `digOne` is set uses the flag up and stays hidden for 120 calls of
    // onFrame; later boxes start at once.
    if (level->digOne && !level->isReset()) {
        box->delay = 120;
        box->setVisible(false);
        level->digOne = false;
    }
    return box;
}

DialogBox::DialogBox(const std::string& message, double timeOut)
    : _timeOutMath(timeOut), _timeOut(timeOut * 60), _message(message) {}

DialogBox::~DialogBox() { stopSound(); }

LevelRef* DialogBox::level() const { return dynamic_cast<LevelRef*>(_level.lock().get()); }

void DialogBox::build(double wz, double hz, const std::string& img) {
    _s9sprite = createWidgetBox(img, 0xffffff);
    addChild(_s9sprite);
    engine::TextFormat fmt;
    fmt.font = "Verdana";
    fmt.size = 22;
    fmt.color = 0x000000;
    fmt.hAlign = engine::HAlign::Left;
    fmt.vAlign = engine::VAlign::Top;
    txtField = std::make_shared<engine::TextField>(wz - 10, hz - 42, "", fmt);
    txtField->setPosition(5, 5);
    txtField->setTouchable(false);
    addChild(txtField);
    setWidth(wz);
    setHeight(hz);
    update();
}

DialogBox& DialogBox::setSpeed(int value) {
    _speed = value;
    return *this;
}

DialogBox& DialogBox::setTime(double value) {
    _timeOutMath = value;
    _timeOut = value * 60;
    return *this;
}

DialogBox& DialogBox::openTouch() {
    if (touchNext) return *this;
    // The listener holds the box weakly, so waiting for a touch doesn't keep it alive.
    // shared_from_this needs the box to be owned by a shared_ptr already.
    std::weak_ptr<DialogBox> weak = std::static_pointer_cast<DialogBox>(shared_from_this());
    if (!_stageTouch)
        _stageTouch = Game::stage().addEventListener(
            engine::EventType::TOUCH,
            [weak](engine::Event& e) {
                if (auto self = weak.lock()) self->onStageTouch(e);
            },
            weak_from_this());
    touchNext = true;
    _touchMode = true;
    // With no time left to count down, the box moves on in the first frame after the touch that
    // clears `touchNext`.
    _timeOutMath = 0;
    _timeOut = 0;
    if (!_nextMc) {
        _nextMc = createWidgetClip("mc_next");
        if (_nextMc) addChild(_nextMc);
    }
    update();
    return *this;
}

void DialogBox::pushMessage(std::initializer_list<std::string> messages) {
    for (const auto& m : messages) _messages.push_back(m);
}

// Counts the line breaks in the text. Without the font a line is 22 * 1.2 = 26.4 high, so two
// lines give 56.8.
double DialogBox::textHeight() const {
    const auto& f = txtField->format();
    int lines = 1 + static_cast<int>(std::count(txtField->text().begin(), txtField->text().end(), '\n'));
    TTF_Font* font = engine::FontLibrary::instance().font(static_cast<int>(std::lround(f.size)), f.bold);
    double skip = font ? TTF_FontLineSkip(font) : f.size * 1.2;
    return lines * skip + 4;
}

void DialogBox::resizeBackground() {
    if (auto* s9 = dynamic_cast<engine::NineSliceImage*>(_s9sprite.get())) {
        s9->setSize(_bgW, _bgH);
    } else if (auto* box = dynamic_cast<WidgetBox*>(_s9sprite.get())) {
        box->setSize(_bgW, _bgH);
    }
}

void DialogBox::setWidth(double w) {
    _bgW = w;
    resizeBackground();
    txtField->setBox(std::max(0.0, w - 10), txtField->boxHeight());
}

void DialogBox::setHeight(double h) {
    _bgH = h;
    resizeBackground();
    txtField->setBox(txtField->boxWidth(), std::max(0.0, h - 32));
}

void DialogBox::setScaleX(double v) {
    if (v > 0) return;
    _mirrored = true;
    _s9sprite->setScaleX(-1);
    // Only the background is flipped, so the text stays readable; it moves to the left of the
    // origin, to x = -195 for a box 200 wide.
    txtField->setX(-_bgW + 5);
    update();
}

bool DialogBox::setProperty(const std::string& name, double value) {
    if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY" || name == "scale") return true;
    else return FollowRef::setProperty(name, value);
    return true;
}

void DialogBox::update() {
    // The extra 20 makes room for the arrow once the whole message is typed: text 150 wide gives
    // 185 while waiting and 165 otherwise.
    bool waiting = touchNext && _message.empty();
    setWidth(txtField->textWidth() + 15 + (waiting ? 20 : 0));
    setHeight(textHeight());
    if (_bgH < 100) setHeight(100);
    if (_bgW < 100) setWidth(100);
    // Depends on `_bgW`, so it has to follow the width and the minimum of 100 set above.
    if (_mirrored) txtField->setX(-_bgW + 5);
    if (_nextMc) {
        double y = (_bgH - 42) * 0.85;
        _nextMc->setPosition(_mirrored ? -23 : _bgW - 23, y);
        _nextMc->setVisible(_message.empty());
    }
}

void DialogBox::onStageAdded() {
    onInit();
    // A delayed box stays silent here; onFrame starts the sound when the delay runs out.
    if (delay <= 0) startSound();
}

void DialogBox::onRemove() {
    // The box may be removed while the engine is shutting down, when there is no stage left to
    // ask.
    if (_stageTouch && engine::Engine::exists()) {
        Game::stage().removeEventListener(_stageTouch);
        _stageTouch = 0;
    }
    stopSound();
    FollowRef::onRemove();
}

void DialogBox::startSound() {
    if (_channel || !isOnStage()) return;
    auto sound = Game::assets().sound("message");
    if (!sound) {
        log("DialogBox: 没有打字音效message");
        return;
    }
    _channel = engine::Engine::current().mixer().play(sound, 0, 999);
    if (!_channel) return;
    Game::applyEffectSoundConfig(_channel.get());
    Game::monitoringSoundChannel(_channel);
}

void DialogBox::stopSound() {
    if (!_channel) return;
    // `_channel` is emptied before stop(), so a nested call finds nothing to stop.
    auto ch = std::move(_channel);
    _channel.reset();
    ch->stop();
    Game::cannelMonitorSoundChannel(ch.get());
}

void DialogBox::typeAll() {
    txtField->setText(txtField->text() + _message);
    _message.clear();
    update();
}

void DialogBox::onStageTouch(engine::Event& e) {
    auto& te = static_cast<engine::TouchEvent&>(e);
    bool began = std::any_of(te.touches().begin(), te.touches().end(),
                             [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
    // Touches are ignored while the box is hidden or has typed nothing yet. After that the first
    // touch completes the message and the next one clears `touchNext`, which lets onFrame go on.
    if (!began || txtField->text().empty() || !visible()) return;
    if (!_message.empty())
        typeAll();
    else
        touchNext = false;
}

void DialogBox::onFrame() {
    // Comes before the delay check, so a hidden box already follows its character and appears in
    // the right place.
    FollowRef::onFrame();
    if (delay > 0) {
        if (--delay == 0) {
            setVisible(true);
            startSound();
        }
        return;
    }
    if (!_message.empty()) {
        LevelRef* lv = level();
        long long t = lv ? lv->gameTimeMath : 0;
        // At speed 3 a character is typed when the level's frame count is a multiple of 3. Without
        // a level the count is 0, which types one in every frame.
        if (_speed <= 1 || t % _speed == 0) {
            size_t n = firstCharLength(_message);
            txtField->setText(txtField->text() + _message.substr(0, n));
            _message.erase(0, n);
            update();
        }
        return;
    }
    stopSound();
    if (touchNext) return;
    // One second is 60 counts, so the 60th call passes. The value then stays at or below 0, which
    // lets every later frame reach the fade.
    if (--_timeOut > 0) return;
    if (!_messages.empty()) {
        txtField->setText("");
        _message = _messages.front();
        _messages.erase(_messages.begin());
        _timeOut = _timeOutMath * 60;
        if (_touchMode) touchNext = true;
        update();
        return;
    }
    // Rounding to tenths stops floating-point drift from leaving a tiny rest above 0; a fully
    // opaque box is gone after ten steps.
    double a = std::round((alpha() - 0.1) * 10) / 10;
    setAlpha(a);
    if (a > 0) return;
    // The callback or the removal may drop the last outside reference, so the box is held until
    // the end. `onOut` is copied because the callback may replace it while it runs.
    auto self = shared_from_this();
    auto out = onOut;
    if (out) out();
    if (parent()) parent()->removeChild(this);
    if (LevelRef* lv = level()) lv->removeToFrame(this);
    _messages.clear();
}

}  // namespace mipo
