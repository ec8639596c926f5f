/*
 * Lays out a single piece of menu art as a screen, then fits the back button and the list entries
 * to the stage, the channel and the remote settings. Without the art the screen stays empty.
 */
#include "game/view/GameAbout.h"

#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"

namespace mipo {

void GameAbout::onInit() {
    auto pic = view::menuArt("spr_about");
    if (!pic) return;
    auto& stage = Game::stage();
    addChild(pic);
    engine::Rect b = pic->boundsIn(pic.get());
    // The pivot is the top centre of the art's own bounds, so placing it at the middle of the
    // stage and y 0 hangs it centred from the top edge.
    pic->setPivotX(b.x + b.width / 2);
    pic->setPivotY(b.y);
    pic->setPosition(stage.stageWidth() / 2, 0);
    view::widenBackdrop(this, pic.get(), view::Widen::Tile);

    if (auto back = view::part(pic.get(), "back"))
        back->setX(10 + back->width() + (pic->x() - stage.stageWidth() / 2));

    if (auto list = std::dynamic_pointer_cast<engine::MovieClip>(view::part(pic.get(), "list"))) {
        list->gotoAndPlay(0);
        view::setShown(list.get(), "mianze", MipoSDKConfig::getChannel() == Channel::PLAY);
        // A failed query has no value and so differs from "false"; review mode alone then decides.
        bool hideWeChat =
            MipoSDKConfig::getOnlineString("isShowLink", "true") == "false" || MipoSDKConfig::getReview();
        view::setShown(list.get(), "weChat", !hideWeChat);
        view::centreShown({list->elementByName("mianze"), list->elementByName("weChat")});
    }

    view::onButtons(pic.get(), [](const std::string& n) {
        if (n == "back") Game::startClass(screenByName("GameStart"));
    }, this);
}

}  // namespace mipo
