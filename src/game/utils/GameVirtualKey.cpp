/*
 * Turns on-screen arrow keys and the keyboard's arrow keys into the same short text commands for
 * one callback. onInit builds the four pictures and registers the listeners; onKey and onTouch
 * translate input and pass it to send(). `_key` remembers which horizontal key a finger holds, so
 * that a slide from one to the other can switch direction without lifting.
 */
#include "game/utils/GameVirtualKey.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"
#include "game/utils/FollowRef.h"

namespace mipo {

GameVirtualKey::GameVirtualKey(Callback onBack) : _onBack(std::move(onBack)) {}

void GameVirtualKey::onStageAdded() { onInit(); }

void GameVirtualKey::onInit() {
    // The widget can be put on stage more than once, but the keys are built a single time.
    if (_built) return;
    _built = true;
    auto& stage = Game::stage();
    double sw = stage.stageWidth(), sh = stage.stageHeight();
    const double pi = std::numbers::pi;
    struct Spec {
        const char* name;
        double rotation;
        DisplayObjectPtr* slot;
    };
    for (const Spec& s : {Spec{"left", pi, &_left}, Spec{"right", 0, &_right}, Spec{"up", -pi / 2, &_up},
                          Spec{"down", pi / 2, &_down}}) {
        auto k = createWidgetImage("img_xunijian", 90, 90);
        k->setName(s.name);
        // One picture serves all four directions; unrotated it is the right key.
        k->setRotation(s.rotation);
        addChild(k);
        // Measured after the rotation, so width and height are those of the turned picture.
        engine::Rect b = k->boundsIn(this);
        double w = std::trunc(b.width), h = std::trunc(b.height);
        // For a picture 90 wide the left key is centred at 50 + 45 = 95 and the right one at 180 +
        // 45 = 225.
        double cx = std::string(s.name) == "left"    ? 50 + w / 2
                    : std::string(s.name) == "right" ? 180 + w / 2
                                                     : sw - (150 - w / 2);
        double cy = sh - (140 - h / 2);
        // The pivot moves to the middle, so the position means the centre and a selected key grows
        // evenly around it.
        k->alignPivotCenter();
        k->setPosition(std::trunc(cx), std::trunc(cy));
        *s.slot = k;
    }
    // Puts the keys in their unselected look, half transparent at normal size.
    clear();

    std::weak_ptr<DisplayObject> self = weak_from_this();
    _keyDown = stage.addEventListener(
        engine::EventType::KEY_DOWN,
        [this](engine::Event& e) { onKey(static_cast<engine::KeyEvent&>(e).keyCode, true); }, self);
    _keyUp = stage.addEventListener(
        engine::EventType::KEY_UP,
        [this](engine::Event& e) { onKey(static_cast<engine::KeyEvent&>(e).keyCode, false); }, self);
    addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

engine::DisplayObject* GameVirtualKey::key(const std::string& name) const {
    if (name == "left") return _left.get();
    if (name == "right") return _right.get();
    if (name == "up") return _up.get();
    if (name == "down") return _down.get();
    return nullptr;
}

void GameVirtualKey::selectBtn(const std::string& displayName, bool select) {
    auto* k = key(displayName);
    if (!k) return;
    k->setScale(select ? 1.2 : 1);
    k->setAlpha(select ? 1 : 0.5);
}

void GameVirtualKey::clear() {
    for (const char* n : {"left", "right", "up", "down"}) selectBtn(n, false);
}

void GameVirtualKey::send(const std::string& text) {
    if (_onBack) _onBack(text);
}

void GameVirtualKey::onKey(int code, bool down) {
    static const char* names[] = {"left", "up", "right", "down"};
    // Codes 37 to 40 are left, up, right and down, matching the order of `names`: 38 - 37 = 1
    // gives "up".
    if (code < 37 || code > 40) return;
    if (down)
        send(names[code - 37]);
    else if (code == 37 || code == 39)
        send("moved");
}

void GameVirtualKey::onTouch(engine::Event& e) {
    auto& te = static_cast<engine::TouchEvent&>(e);
    for (const auto& t : te.getTouches(this)) {
        auto target = t.target.lock();
        if (!target) continue;
        const std::string n = target->name();
        if (n == "left" || n == "right") {
            if (t.phase == engine::TouchPhase::Began) {
                _key = n;
                send(n);
                selectBtn(n, true);
            } else if (t.phase == engine::TouchPhase::Moved && _key != "none") {
                std::string other = _key == "left" ? "right" : "left";
                // Looks up the key under the finger now, as the touch's target may still be the
                // one it began on.
                DisplayObject* hit = hitTest(t.location(this));
                if (hit && hit == key(other)) {
                    // Updating `_key` makes the opposite key the next one to look for, so resting
                    // on this key doesn't send its command again.
                    _key = other;
                    send(other);
                    selectBtn(other, true);
                    selectBtn(other == "left" ? "right" : "left", false);
                }
            } else if (t.phase == engine::TouchPhase::Ended) {
                _key = "none";
                send("moved");
                // Both are reset because the finger may have slid off the key where it began.
                selectBtn("left", false);
                selectBtn("right", false);
            }
        } else if (n == "up" || n == "down") {
            if (t.phase == engine::TouchPhase::Began) {
                send(n);
                selectBtn(n, true);
            } else if (t.phase == engine::TouchPhase::Ended) {
                // Unlike the horizontal keys, these name the key released: "up_out" or "down_out".
                send(n + "_out");
                selectBtn("up", false);
                selectBtn("down", false);
            }
        }
    }
}

void GameVirtualKey::onRemove() {
    // The stage is asked only while the engine exists; the ids are cleared either way, so a second
    // removal does nothing here.
    if (engine::Engine::exists()) {
        auto& stage = Game::stage();
        if (_keyDown) stage.removeEventListener(_keyDown);
        if (_keyUp) stage.removeEventListener(_keyUp);
    }
    _keyDown = _keyUp = 0;
    ToolsRef::onRemove();
}

}  // namespace mipo
