#pragma once
#include "engine/display/Container.h"

namespace engine {

// A composite that answers presses: it is drawn slightly smaller while a
// finger is down on it and emits a bubbling BUTTON_PRESSED event, carrying its
// instance name, when the finger lifts over it.
class Button : public Sprite {
public:
    Button();
    bool enabled() const { return _enabled; }
    void setEnabled(bool e);
    bool pressed() const { return _down; }
    void render(RenderContext& ctx, const Matrix& m, double alpha) override;

private:
    void onTouch(Event& e);
    bool _enabled = true, _down = false;
};

}  // namespace engine
