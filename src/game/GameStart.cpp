#include "game/GameStart.h"

#include <any>

#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

void GameStart::onInit() {
    Game::playBGSound("Game");
    auto menu = Game::assets().bundle("CommonMenu");
    _home = menu ? menu->create("mc_home") : nullptr;
    if (!_home) {
        log("缺少标题画面 mc_home");
        return;
    }
    addChild(_home);
    align(_home.get());
    addEventListener(engine::EventType::TRIGGERED, [this](engine::Event& e) {
        if (const auto* n = std::any_cast<std::string>(&e.data())) onTriggered(*n);
    });
}

void GameStart::onTriggered(const std::string& name) {
    if (name == "playBtn") Game::startClass(screenByName("GameSelect"));
}

}  // namespace mipo
