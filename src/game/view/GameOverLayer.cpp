#include "game/view/GameOverLayer.h"

#include <any>
#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "log.h"

namespace mipo {

int GameOverLayer::backToSelectTimes = 0;

GameOverLayer::GameOverLayer(std::string message, std::string tag) : _message(std::move(message)), _tag(std::move(tag)) {
    if (auto s = Game::assets().sound(_tag == "gameOver" ? "over" : "win")) {
        auto ch = engine::Engine::current().mixer().play(s, 0, 1);
        Game::applyEffectSoundConfig(ch.get());
    }
}

void GameOverLayer::onInit() {
    auto& stage = Game::stage();
    auto dim = std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), 0x000000);
    dim->setPivotX(stage.stageWidth() / 2);
    dim->setPivotY(stage.stageHeight() / 2);
    dim->setAlpha(0);
    addChild(dim);
    animate(dim, 1, {{"alpha", 0.3}});

    auto menu = Game::assets().bundle("CommonMenu");
    main = menu ? menu->create(_tag == "gameWin" ? "spr_win" : "spr_failure") : nullptr;
    if (!main) {
        log("缺少结果面板", _tag);
        return;
    }
    main->setName("main");
    main->alignPivotCenter();
    main->setY(-1500);
    addChild(main);
    animate(main, 1, {{"y", 0}}, "easeOutBack");
    if (auto t = findAs<engine::TextField>(main.get(), "overText")) t->setText(_message);
    main->addEventListener(engine::EventType::TRIGGERED, [this](engine::Event& e) {
        if (const auto* n = std::any_cast<std::string>(&e.data())) onTriggered(*n);
    });
    auto shareBtn = findByName(main.get(), _tag == "gameOver" ? "help" : "showoff");
    if (shareBtn) shareBtn->setVisible(MipoSDKConfig::getOnlineString("open_share", "false") == "true");
    if (_tag == "gameOver" && !Game::readBoolean("isAllPass")) Game::save("lossTimes", Game::readInt("lossTimes") + 1);
}

void GameOverLayer::onTriggered(const std::string& name) {
    if (name == "menu") {
        Game::startClass(screenByName("GameSelect"));
        if (MipoSDKConfig::getReview()) {
            ++backToSelectTimes;
            if (MipoSDKConfig::frequencyHit(MipoSDKConfig::getOnlineString("backToSelectHz", "1"), backToSelectTimes))
                MipoSDKConfig::showAd();
        }
    } else if (name == "f5") {
        Game::reset();
    } else if (name == "help") {
        MipoSDKConfig::share("help");
    } else if (name == "showoff") {
        MipoSDKConfig::share("win");
    } else if (name == "next") {
        Game::next();
    }
}

}  // namespace mipo
