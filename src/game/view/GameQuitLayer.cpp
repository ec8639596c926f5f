/*
 * Puts a yes-or-no question over the game and holds the main animator still while it is up.
 * toggle() pushes the layer with the quit callback as its data, onData() keeps that callback, and
 * onInit() builds the panel and wires the buttons and the key. Both answers leave through
 * takeDown(), and onRemove() restores the clock.
 */
#include "game/view/GameQuitLayer.h"

#include "engine/anim/Clock.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

namespace {
// Weak, so remembering the open question does not keep a removed layer alive.
std::weak_ptr<GameQuitLayer> gOpen;
}

// A layer that is still referenced somewhere but has lost its parent counts as closed.
std::shared_ptr<GameQuitLayer> GameQuitLayer::current() {
    auto open = gOpen.lock();
    return open && open->parent() ? open : nullptr;
}

bool GameQuitLayer::toggle(std::function<void()> quit) {
    if (auto open = current()) {
        open->cancel();
        return true;
    }
    if (!Game::root()) return false;
    Data data{std::move(quit)};
    Game::pushClass(screenByName("GameQuitLayer"), &data);
    // Tells whether a question really stands, not merely that one was pushed.
    return current() != nullptr;
}

void GameQuitLayer::onData(const Data& data) {
    if (!data.empty())
        if (const auto* q = std::any_cast<std::function<void()>>(&data[0])) _quit = *q;
    gOpen = std::static_pointer_cast<GameQuitLayer>(shared_from_this());
}

void GameQuitLayer::onInit() {
    openModal(view::menuArt("spr_quit"));
    // Standing at once: the slide would never run under a held clock.
    if (!main) return;  // openModal takes the layer away again
    removeAnimate(q.get());
    q->setAlpha(DIM);
    removeAnimate(main.get());
    main->setY(Game::stage().stageHeight() / 2);
    if (auto content = std::dynamic_pointer_cast<engine::TextField>(view::part(main.get(), "content")))
        content->setText(QUESTION);
    auto& animator = engine::mainAnimator();
    // The old scale is read before the clock stops. _holding marks that there is a scale to give
    // back, so the early return above leaves the clock alone.
    _timeScale = animator.timeScale();
    _holding = true;
    animator.setTimeScale(0);
    view::onButtons(main.get(), [this](const std::string& n) {
        if (n == "quit") confirm();
        else if (n == "cancel") cancel();
    }, this);
    Game::stage().addEventListener(
        engine::EventType::KEY_DOWN,
        [this](engine::Event& e) {
            if (static_cast<engine::KeyEvent&>(e).keyCode == ENTER_KEY) confirm();
        },
        weak_from_this());
}

void GameQuitLayer::cancel() { takeDown(); }

void GameQuitLayer::confirm() {
    // Moved to a local because takeDown() may release the layer that owns _quit; the callback then
    // runs after the question has left.
    auto quit = std::move(_quit);
    takeDown();
    if (quit) quit();
}

void GameQuitLayer::takeDown() {
    // Keeps the layer alive through its own removal, since the parent may hold the last reference.
    auto keep = shared_from_this();
    if (auto* p = parent()) p->removeChild(this, true);
}

void GameQuitLayer::onRemove() {
    // Whatever takes the question away gives the clock back as it was.
    if (_holding) {
        _holding = false;
        engine::mainAnimator().setTimeScale(_timeScale);
    }
    ModalLayer::onRemove();
}

}  // namespace mipo
