/*
 * Plays the result sound on construction, then in onInit dims the stage, drops in the win or
 * failure panel, connects its buttons and counts a loss. The tag picks the variant throughout:
 * sound, panel, share button and whether a loss is counted. Panel parts are looked up by name and
 * skipped when absent. Presses end in calls to Game or MipoSDKConfig.
 */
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

// Static because each result creates a new layer, while the advert frequency counts across them.
int GameOverLayer::backToSelectTimes = 0;

namespace {
constexpr double GOLD_Y = 290;  // the gold chip's centre on the panel, between the caption and the buttons
}

// The tag should be exactly "gameWin" or "gameOver": the sound tests for the one and the panel for
// the other, so another text would mix the winning sound with the failure panel.
GameOverLayer::GameOverLayer(std::string message, std::string tag, int gold)
    : _message(std::move(message)), _tag(std::move(tag)), _gold(gold) {
    if (auto s = Game::assets().sound(_tag == "gameOver" ? "over" : "win")) {
        auto ch = engine::Engine::current().mixer().play(s, 0, 1);
        Game::applyEffectSoundConfig(ch.get());
    }
}

void GameOverLayer::onInit() {
    auto& stage = Game::stage();
    auto dim = std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), 0x000000);
    // The layer is laid out around its own origin, so the dimming quad and the panel both have
    // their pivot at the centre.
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
    main->addEventListener(engine::EventType::BUTTON_PRESSED, [this](engine::Event& e) {
        if (const auto* n = std::any_cast<std::string>(&e.data())) onButtonPressed(*n);
    });
    auto shareBtn = findByName(main.get(), _tag == "gameOver" ? "help" : "showoff");
    if (shareBtn) {
        shareBtn->setVisible(MipoSDKConfig::getOnlineString("open_share", "false") == "true");
        // Must follow setVisible, because hidden buttons are left out of the group being centred.
        centreButtonRow(shareBtn.get());
    }
    showGold();
    // Once isAllPass is saved, further defeats leave the count shown on the all-pass screen
    // unchanged.
    if (_tag == "gameOver" && !Game::readBoolean("isAllPass")) Game::save("lossTimes", Game::saturatingAdd(Game::readInt("lossTimes"), 1, 0));
}

// "+N" with a coin, under the caption, popping in once the panel has landed.
void GameOverLayer::showGold() {
    if (_gold <= 0 || !main) return;
    auto chip = Game::assets().bundle("CommonMenu") ? Game::assets().bundle("CommonMenu")->create("spr_goldGain") : nullptr;
    auto* panel = dynamic_cast<engine::Container*>(main.get());
    if (!chip || !panel) return;
    chip->setName("goldGain");
    chip->setTouchable(false);
    if (auto t = findAs<engine::TextField>(chip.get(), "amount")) t->setText("+" + std::to_string(_gold));
    engine::Rect b = main->boundsIn(main.get());
    chip->setPosition(b.x + b.width / 2, GOLD_Y);
    // Scale 0 keeps the chip out of sight until the timer below lets it grow.
    chip->setScale(0);
    panel->addChild(chip);
    // The timer holds the chip weakly, so one that has been destroyed by then is skipped.
    setTimeout(0.9, [this, weak = std::weak_ptr<engine::DisplayObject>(chip)] {
        if (auto c = weak.lock()) animate(c, 0.35, {{"scale", 1}}, "easeOutBack");
    });
}

// The shown buttons of the share button's row, as one group, are centred on
// the panel, whichever of them show.
void GameOverLayer::centreButtonRow(const engine::DisplayObject* share) {
    auto* row = share->parent();
    if (!row) return;
    std::vector<engine::DisplayObject*> shown;
    // A button belongs to the row when it has the same parent and its y is less than 40 from the
    // share button's; with share at y 400, one at 430 counts and one at 440 does not.
    for (const char* n : {"menu", "f5", "next", "help", "showoff"})
        if (auto b = findByName(main.get(), n); b && b->parent() == row && b->visible() && std::abs(b->y() - share->y()) < 40)
            shown.push_back(b.get());
    if (shown.empty()) return;
    double left = 1e9, right = -1e9;
    for (auto* b : shown) {
        engine::Rect r = b->boundsIn(row);
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
    }
    engine::Rect panel = main->boundsIn(main.get());
    // If the shown buttons span 100 to 300 and the panel's centre is 240, each moves by 40. One
    // common shift keeps the gaps between them.
    double shift = std::round(panel.x + panel.width / 2 - (left + right) / 2);
    for (auto* b : shown) b->setX(b->x() + shift);
}

void GameOverLayer::onButtonPressed(const std::string& name) {
    if (name == "menu") {
        Game::startClass(screenByName("GameSelect"));
        // After the screen change only statics are used, so this part does not rely on the layer
        // still being there. Presses count only in review mode; a remote value of 3 shows the
        // advert on every third.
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
