#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/display/Quad.h"
#include "game/ToolsRef.h"

namespace mipo {

// A modal layer: a black overlay "q" that fades to 0.3 and takes every touch
// meant for what lies below, and a panel "main" that drops in from above
// with a slight overshoot; closing lifts the panel away, fades the overlay
// and removes the layer.
class ModalLayer : public ToolsRef {
public:
    static constexpr double OFF_Y = -1500;
    static constexpr double SLIDE_TIME = 0.5;
    static constexpr double DIM = 0.3;

    // Slides out and removes the layer when the overlay has faded (once).
    void closeModal();
    bool closing() const { return _closing; }

protected:
    // Builds overlay and panel (named "main", pivot centred). `centred`: the
    // layer itself sits at the stage centre and the panel rests at y = 0;
    // otherwise the layer sits at the origin and the panel rests at the
    // stage centre. Answers the slide-in, or null when `panel` is missing,
    // in which case the layer takes itself away on the next frame.
    std::shared_ptr<engine::Tween> openModal(engine::DisplayObjectPtr panel, bool centred = false);

    // The slide-in freezes the global clock when it completes, unless a
    // button has already set it running again (release()).
    void freezeOnArrival(const std::shared_ptr<engine::Tween>& slideIn);
    // The clock runs again at once (so the closing tweens run).
    void release();

    void onRemove() override;

    std::shared_ptr<engine::Quad> q;
    engine::DisplayObjectPtr main;

private:
    void removeSelf();
    bool _closing = false;
    bool _froze = false, _released = false;
};

}  // namespace mipo
