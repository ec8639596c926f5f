#include "game/view/GameIdeaLayer.h"

#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/view/ViewKit.h"

namespace mipo {

const char* const GameIdeaLayer::IDEA_TEXT =
    "每一关都藏着一个意想不到的小诀窍。\n"
    "别总按常理出牌：拖一拖、摇一摇、多按几下，\n"
    "说不定女神就会对你微笑。\n"
    "卡住了也别灰心，提示和攻略随时帮你。祝你玩得开心！";

void GameIdeaLayer::onInit() {
    openModal(view::menuArt("spr_idea"));
    if (!main) return;
    // The panel's words are set here so that they can change without new art.
    if (auto content = findAs<engine::TextField>(main.get(), "content")) content->setText(IDEA_TEXT);
    view::onButtons(main.get(), [this](const std::string& n) {
        if (n == "close") closeModal();
    }, this);
}

}  // namespace mipo
