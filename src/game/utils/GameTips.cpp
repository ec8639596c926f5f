#include "game/utils/GameTips.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"

namespace mipo {

void GameTips::onInit() {
    removeChildren(true);
    auto bg = std::make_shared<engine::Quad>(500, 50, 0x000000);
    bg->setAlpha(0.4);
    addChild(bg);
    engine::TextFormat f;
    f.size = 24;
    f.color = 0xffffff;
    addChild(std::make_shared<engine::TextField>(500, 50, _message, f));
    auto& stage = Game::stage();
    setX(stage.stageWidth() / 2 - 500.0 / 2);
    setY(stage.stageHeight() - 130);
    setAlpha(0);
    auto self = std::static_pointer_cast<engine::DisplayObject>(shared_from_this());
    removeAnimate(this);
    animate(self, 0.25, {{"alpha", 1}});
    animate(self, 1, {{"y", y() - 100}, {"alpha", 0}}, "easeOut")->setDelay(1.5).setOnComplete([this] {
        if (parent()) parent()->removeChild(this);
    });
}

void GameTips::dispose() {
    removeAnimate(this);
    removeChildren(true);
}

}  // namespace mipo
