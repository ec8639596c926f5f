#include "game/view/GameIdeaLayer.h"

#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/view/ViewKit.h"

namespace mipo {

const char* const GameIdeaLayer::IDEA_TEXT =
    "每一关都藏着一个小诀窍：\n"
    "拖一拖、摇一摇、多按几下，\n"
    "别总按常理出牌！\n"
    "卡住了？提示和攻略帮你。\n"
    "祝你玩得开心！";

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
