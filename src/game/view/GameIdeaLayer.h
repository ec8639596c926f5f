#pragma once
#include "game/view/ModalLayer.h"

namespace mipo {

// A panel with a few words about the game and how its levels are won; it
// only closes.
class GameIdeaLayer : public ModalLayer {
    MIPO_CLASS(GameIdeaLayer)
public:
    static const char* const IDEA_TEXT;
    void onInit() override;
};

}  // namespace mipo
