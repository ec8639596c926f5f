/*
 * Fills the stage with a plain background, puts the shop movie and a back button over it, and
 * hides the parts that the configuration doesn't offer. Button presses arrive by name in
 * onButtonPressed, which passes them to MipoSDKConfig or takes the screen off its parent. Where
 * art is missing, its part is left out and the rest is still built.
 */
#include "game/store/CommonShop.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

namespace {
constexpr std::uint32_t BACKGROUND = 0xfff3dc;
}

void CommonShop::onInit() {
    auto& stage = Game::stage();
    addChild(std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), BACKGROUND));

    auto shop = view::menuMovie("mc_shop", "CommonShop");
    if (shop) {
        addChild(shop);
        shop->alignPivotCenter();
        align(shop.get());
        shop->setY(shop->y() - 30);
    }

    if (auto frame = view::menuArt("spr_level")) {
        if (auto back = findByName(frame.get(), "back")) {
            // The button is lifted out of its frame; the frame itself is never added to the
            // screen.
            if (auto* holder = back->parent()) holder->removeChild(back.get());
            back->setName("back");
            addChild(back);
            align(back.get(), 10, std::nullopt, 10);
        } else {
            log("缺少部件 spr_level back");
        }
    }

    if (shop) {
        auto share = view::part(shop.get(), "share");
        auto video = view::part(shop.get(), "video");
        if (share) share->setVisible(MipoSDKConfig::getOnlineString("open_share", "false") == "true");
        if (video) video->setVisible(!MipoSDKConfig::getReview() && MipoSDKConfig::offers("showVideoAd"));
        // Reads the visibility set just above, so it must come after both setVisible calls.
        bool anyFree = (share && share->visible()) || (video && video->visible());
        view::setShown(shop.get(), "mf", anyFree);
        view::centreShown({video, share, view::part(shop.get(), "book")});
    }
    view::onButtons(this, [this](const std::string& n) { onButtonPressed(n); }, this);
}

void CommonShop::onButtonPressed(const std::string& name) {
    log(name);
    if (name == "video") {
        MipoSDKConfig::showVideo();
    } else if (name == "share") {
        MipoSDKConfig::share("mipo");
    } else if (name == "book") {
        auto* level = Game::currentLevel();
        // Pages count from 1: level index 0 opens 1.html, and with no level running it is 0.html.
        int n = level ? Game::getLevelIndex(level->levelTag()) + 1 : 0;
        MipoSDKConfig::openRaiders("file:///android_asset/Raiders/" + std::to_string(n) + ".html");
    } else if (name == "back") {
        // Keeps the screen alive until the handler returns, since the parent may hold the last
        // reference.
        auto keep = shared_from_this();
        if (auto* p = parent()) p->removeChild(this, true);
    }
}

}  // namespace mipo
