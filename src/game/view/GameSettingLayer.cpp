#include "game/view/GameSettingLayer.h"

#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"

namespace mipo {

void GameSettingLayer::onInit() {
    openModal(view::menuArt("spr_setting_web"));
    if (!main) return;
    updateBtn();
    view::onButtons(main.get(), [this](const std::string& n) { onTriggered(n); }, this);
}

void GameSettingLayer::updateBtn() {
    bool off = Game::getBGVolume() == 0;
    view::setShown(main.get(), "music_close", off);
    view::setShown(main.get(), "music_open", !off);
}

void GameSettingLayer::onTriggered(const std::string& name) {
    if (name == "close") {
        closeModal();
    } else if (name == "about") {
        Game::startClass(screenByName("GameAbout"));
    } else if (name == "tousu") {
        MipoSDKConfig::feedback();
    } else if (name == "dianping") {
        MipoSDKConfig::goComment(false);
    } else if (name == "music_close" || name == "music_open") {
        double v = name == "music_close" ? 1 : 0;
        Game::setBGVolume(v);
        Game::setEffectVolume(v);
        updateBtn();
    }
}

}  // namespace mipo
