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
    if (shareBtn) {
        shareBtn->setVisible(MipoSDKConfig::getOnlineString("open_share", "false") == "true");
        if (!shareBtn->visible()) centreButtonRow(shareBtn.get());
    }
    if (_tag == "gameOver" && !Game::readBoolean("isAllPass")) Game::save("lossTimes", Game::saturatingAdd(Game::readInt("lossTimes"), 1, 0));
}

// With the share button hidden, the remaining buttons of its row move over
// by half a slot so that the row stays centred on the panel.
void GameOverLayer::centreButtonRow(const engine::DisplayObject* hidden) {
    auto* row = hidden->parent();
    if (!row) return;
    std::vector<engine::DisplayObject*> others;
    for (const char* n : {"menu", "f5", "next"})
        if (auto b = findByName(main.get(), n); b && b->parent() == row && std::abs(b->y() - hidden->y()) < 40)
            others.push_back(b.get());
    if (others.empty()) return;
    double left = hidden->x(), right = hidden->x();
    for (auto* b : others) {
        left = std::min(left, b->x());
        right = std::max(right, b->x());
    }
    double slot = (right - left) / static_cast<double>(others.size());
    double shift = hidden->x() >= right ? slot / 2 : hidden->x() <= left ? -slot / 2 : 0;
    for (auto* b : others) b->setX(b->x() + shift);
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
