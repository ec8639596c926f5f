/*
 * Opens a modal panel with a fixed notice that either of two buttons closes; without the panel
 * art, onInit stops before setting the text or the buttons.
 */
#include "game/view/GameLockTips.h"

#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/view/ViewKit.h"

namespace mipo {

void GameLockTips::onInit() {
    openModal(view::menuArt("spr_unpass"));
    if (!main) return;
    if (auto content = std::dynamic_pointer_cast<engine::TextField>(view::part(main.get(), "content")))
        content->setText(CONTENT);
    view::onButtons(main.get(), [this](const std::string& n) {
        if (n == "close" || n == "sure") closeModal();
    }, this);
}

}  // namespace mipo
