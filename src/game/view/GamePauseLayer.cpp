/*
 * Pauses the current level while its panel is open and resumes it in onRemove, so the separate
 * ways out need no resume call of their own.
 */
#include "game/view/GamePauseLayer.h"

#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

int GamePauseLayer::backToHomeTimes = 0;

void GamePauseLayer::onInit() {
    freezeOnArrival(openModal(view::menuArt("spr_pause"), true));
    // Comes before the check for the panel, so the level is paused even when the art is absent.
    if (auto* level = Game::currentLevel()) level->pause();
    if (!main) return;
    updateBtn();
    view::onButtons(main.get(), [this](const std::string& n) { onButtonPressed(n); }, this);
}

void GamePauseLayer::onRemove() {
    ModalLayer::onRemove();
    // The level is looked up again because leaving may already have ended it.
    if (auto* level = Game::currentLevel()) level->resume();
}

void GamePauseLayer::updateBtn() {
    view::showSoundSwitch(main.get());
}

void GamePauseLayer::onButtonPressed(const std::string& name) {
    // Presses during the closing are dropped, so a second tap cannot start another way out.
    if (closing()) return;
    if (name == "back") {
        release();
        closeModal();
    } else if (name == "home") {
        Game::startClass(screenByName("GameStart"));
        release();
        if (MipoSDKConfig::getReview()) {
            ++backToHomeTimes;
            if (view::frequencyDue(backToHomeTimes, "backToStartHz")) MipoSDKConfig::showAd();
        }
    } else if (name == "f5") {
        Game::reset();
        release();
    } else {
        // Names not handled above are passed on as possible sound switches.
        view::pressSoundSwitch(name, main.get());
    }
}

}  // namespace mipo
