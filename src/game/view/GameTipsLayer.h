#pragma once
#include <array>

#include "engine/text/TextField.h"
#include "game/view/ModalLayer.h"

namespace mipo {

// Three hints per level, each bought once with gold and readable from then
// on. Pauses the level like the pause layer does.
class GameTipsLayer : public ModalLayer {
    MIPO_CLASS(GameTipsLayer)
public:
    static constexpr std::array<int, 3> consumeGold{5, 20, 50};

    void onInit() override;
    // Redraws tabs, locks, hint text and price from curSelect and the
    // saved unlock count of the current level.
    void updateBtn();

    int curSelect = 1;

    // Hints of the level at catalogue index `index` that are unlocked (0 to 3).
    static int unlockedCount(int index);

protected:
    void onRemove() override;

private:
    void onButtonPressed(const std::string& name);
    void buy();

    engine::TextFieldPtr buyTxt;
    engine::DisplayObjectPtr buyBtn, shareBtn;
};

}  // namespace mipo
