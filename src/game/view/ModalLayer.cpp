/*
 * Drops a panel over a dimmed stage and takes both away again. openModal answers the slide-in
 * tween, which can be passed to freezeOnArrival to stop the global clock once the panel rests. A
 * layer that froze the clock needs release() before closeModal(), because removal hangs on the
 * overlay's fade, and that tween needs running time.
 */
#include "game/view/ModalLayer.h"

#include "engine/anim/Clock.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

std::shared_ptr<engine::Tween> ModalLayer::openModal(engine::DisplayObjectPtr panel, bool centred) {
    auto& stage = Game::stage();
    double w = stage.stageWidth(), h = stage.stageHeight();
    if (centred) setPosition(w / 2, h / 2);

    q = std::make_shared<engine::Quad>(w, h, 0x000000);
    q->setName("q");
    if (centred) q->alignPivotCenter();
    q->setAlpha(0);
    addChild(q);
    animate(q, SLIDE_TIME, {{"alpha", DIM}});

    main = std::move(panel);
    if (!main) {
        log("弹层缺少面板", className());
        // The timer lets openModal return to its caller before the layer goes.
        setTimeout(0, [this] { removeSelf(); });
        return nullptr;
    }
    main->setName("main");
    addChild(main);
    main->alignPivotCenter();
    double restY = centred ? 0 : h / 2;
    main->setPosition(centred ? 0 : w / 2, OFF_Y);
    return animate(main, SLIDE_TIME, {{"y", restY}}, "easeOutBack");
}

void ModalLayer::closeModal() {
    if (_closing) return;
    _closing = true;
    if (main) {
        removeAnimate(main.get());
        animate(main, SLIDE_TIME, {{"y", OFF_Y}}, "easeOut");
    }
    if (!q) return removeSelf();
    removeAnimate(q.get());
    animate(q, SLIDE_TIME, {{"alpha", 0}})->setOnComplete([this] { removeSelf(); });
}

void ModalLayer::freezeOnArrival(const std::shared_ptr<engine::Tween>& slideIn) {
    if (!slideIn) return;
    slideIn->setOnComplete([this] {
        // A button pressed during the slide-in has already called release(); stopping the clock
        // now would halt the closing tweens.
        if (_released) return;
        _froze = true;
        engine::mainAnimator().setTimeScale(0);
    });
}

void ModalLayer::release() {
    _released = true;
    engine::mainAnimator().setTimeScale(1);
}

void ModalLayer::removeSelf() {
    // The parent may hold the last owning pointer, so this one keeps the object alive until the
    // function returns.
    auto keep = shared_from_this();
    if (auto* p = parent()) p->removeChild(this, true);
}

void ModalLayer::onRemove() {
    // A layer taken away while it holds the clock still (any removal other
    // than its own buttons) must not leave the game frozen.
    if (_froze && !_released) release();
    q.reset();
    main.reset();
    ToolsRef::onRemove();
}

}  // namespace mipo
