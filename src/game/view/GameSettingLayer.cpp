/*
 * Opens the settings panel as a modal layer and sends its button presses to the sound switch, the
 * about screen or the platform calls. onInit() brings the sound buttons up to date before it
 * connects the presses.
 */
#include "game/view/GameSettingLayer.h"

#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"

namespace mipo {

void GameSettingLayer::onInit() {
    openModal(view::menuArt("spr_setting_web"));
    if (!main) return;
    updateBtn();
    // A complaint button that leads nowhere is not offered.
    view::setShown(main.get(), "tousu", MipoSDKConfig::offers("feedback"));
    // Follows the visibility change above, because the placing depends on which buttons are shown.
    view::centreShown({view::part(main.get(), "about"), view::part(main.get(), "tousu")});
    view::onButtons(main.get(), [this](const std::string& n) { onButtonPressed(n); }, this);
}

void GameSettingLayer::updateBtn() {
    view::showSoundSwitch(main.get());
}

void GameSettingLayer::onButtonPressed(const std::string& name) {
    if (name == "close") {
        closeModal();
    } else if (name == "about") {
        Game::startClass(screenByName("GameAbout"));
    } else if (name == "tousu") {
        MipoSDKConfig::feedback();
    } else if (name == "dianping") {
        MipoSDKConfig::goComment(false);
    } else {
        // All remaining names go to the shared sound switch, which gets the panel along with the
        // name.
        view::pressSoundSwitch(name, main.get());
    }
}

}  // namespace mipo
