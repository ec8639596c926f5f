/*
 * Lays the level's control bar over the stage and turns its button presses into game actions.
 * onInit() places the parts, keeps the gold label and shows the saved amount through
 * refreshState(). onButtonPressed() asks for the current level anew at each press, since there may
 * be none.
 */
#include "game/view/GameState.h"

#include <any>

#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/utils/GameLoadingEffect.h"
#include "game/utils/MipoSDKConfig.h"
#include "log.h"

namespace mipo {

void GameState::onInit() {
    auto menu = Game::assets().bundle("CommonMenu");
    main = menu ? menu->create("spr_state") : nullptr;
    if (!main) {
        log("缺少 spr_state");
        return;
    }
    addChild(main);
    if (auto pause = findByName(main.get(), "pause")) align(pause.get(), std::nullopt, 60, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The walkthrough button's label hangs 110 units below its top: bottom 118 keeps it on the stage.
    if (auto strategy = findByName(main.get(), "strategy")) align(strategy.get(), 10, std::nullopt, std::nullopt, 118);
    if (auto gold = findByName(main.get(), "gold")) goldTxt = findAs<engine::TextField>(gold.get(), "goldTxt");
    // Lets touches on the number pass to the gold button around it.
    if (goldTxt) goldTxt->setTouchable(false);
    refreshState();
    main->addEventListener(engine::EventType::BUTTON_PRESSED, [this](engine::Event& e) {
        if (const auto* n = std::any_cast<std::string>(&e.data())) onButtonPressed(*n);
    });
}

void GameState::refreshState() {
    // Reads the saved amount each time, so call this again after the gold changes.
    if (goldTxt) goldTxt->setText(std::to_string(Game::readInt("gold")));
}

void GameState::onButtonPressed(const std::string& name) {
    log(name);
    auto* level = Game::currentLevel();
    if (name == "skip") {
        // When the level's own skip() returns true, the press is done and no gold is taken.
        // Otherwise the level is won only if the price could be paid.
        if (!level || level->skip()) return;
        if (Game::consumeGold(SKIP_PRICE))
            level->gameWin("用金币过关，可耻！");
        else
            Game::showMessage("金币已不足");
    } else if (name == "pause") {
        Game::pushClass(screenByName("GamePauseLayer"));
    } else if (name == "tips") {
        Game::pushClass(screenByName("GameTipsLayer"));
    } else if (name == "strategy") {
        // Pages are numbered from 1: level index 4 opens 5.html, and 0 is used when no level runs.
        int n = level ? Game::getLevelIndex(level->levelTag()) + 1 : 0;
        MipoSDKConfig::openRaiders("file:///android_asset/Raiders/" + std::to_string(n) + ".html");
    } else if (name == "gold") {
        if (!Game::cloud()) return;
        // The callback captures nothing, so it does not depend on this display still being there
        // when it runs.
        Game::cloud()->reset([] {
            Game::pushClass(screenByName("CommonShop"));
            Game::cloud()->close();
        });
    }
}

}  // namespace mipo
