/*
 * Turns the phases of a touch into a press. Began sets the down state, moving too far away clears
 * it, and Ended reports a press only if it is still set; render() draws the smaller picture from
 * that same state.
 */
#include "engine/display/Button.h"

#include "engine/input/Touch.h"

namespace engine {

namespace {
constexpr double DOWN_SCALE = 0.9;
constexpr double MAX_DRAG_DIST = 50;  // a finger this far outside lets the button go
}  // namespace

Button::Button() {
    setTouchGroup(true);
    addEventListener(EventType::TOUCH, [this](Event& e) { onTouch(e); });
}

void Button::setEnabled(bool e) {
    _enabled = e;
    // Disabling drops a press in progress, so enabling again before the finger lifts does not fire
    // it.
    if (!e) _down = false;
    changed();
}

void Button::onTouch(Event& ev) {
    if (!_enabled) return;
    auto& e = static_cast<TouchEvent&>(ev);
    const Touch* t = e.getTouch(this);
    if (!t) return;
    if (t->phase == TouchPhase::Began && !_down) {
        _down = true;
        changed();
    } else if (t->phase == TouchPhase::Moved && _down) {
        // For a button spanning x 100 to 200, the finger holds it between 50 and 250. Coming back
        // after letting go does not press it again, as only Began does.
        Rect b = boundsIn(nullptr);
        bool near = t->globalX > b.x - MAX_DRAG_DIST && t->globalY > b.y - MAX_DRAG_DIST &&
                    t->globalX < b.right() + MAX_DRAG_DIST && t->globalY < b.bottom() + MAX_DRAG_DIST;
        if (!near) {
            _down = false;
            changed();
        }
    } else if (t->phase == TouchPhase::Ended) {
        bool wasDown = _down;
        // Cleared before the event goes out, so listeners already find the button released.
        _down = false;
        changed();
        if (wasDown) dispatchEventWith(EventType::BUTTON_PRESSED, true, name());
    }
}

void Button::render(RenderContext& ctx, const Matrix& m, double alpha) {
    if (!_down) {
        Sprite::render(ctx, m, alpha);
        return;
    }
    Rect b = boundsIn(this);
    double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // Scales about the centre: with cx = 100 the shift is 10, and 100 * 0.9 + 10 stays at 100.
    // Only the drawing shrinks; the object's own matrix is untouched.
    Matrix s{DOWN_SCALE, 0, 0, DOWN_SCALE, cx * (1 - DOWN_SCALE), cy * (1 - DOWN_SCALE)};
    Sprite::render(ctx, s.then(m), alpha);
}

}  // namespace engine
