/*
 * Fills the all-levels-passed panel from saved play time and losses over a plain full-stage
 * background, and saves isAllPass, which GameOverLayer reads to stop counting losses. Button
 * presses arrive as events carrying a name and are passed to onButtonPressed.
 */
#include "game/view/GameAllPass.h"

#include <any>
#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/GameStart.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

void GameAllPass::onInit() {
    auto& stage = Game::stage();
    addChild(std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), 0xfff4d6));
    auto menu = Game::assets().bundle("CommonMenu");
    auto pic = menu ? menu->create("spr_allPass") : nullptr;
    if (!pic) {
        log("缺少 spr_allPass");
        return;
    }
    pic->alignPivotCenter();
    pic->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2);
    addChild(pic);
    view::widenBackdrop(this, pic.get(), view::Widen::Zoom);
    double gameTime = Game::read("gameTime") ? Game::readNumber("gameTime") : 0;
    // A saved value that is not a number would otherwise carry NaN through the divisions into both
    // time texts.
    if (!(gameTime == gameTime)) gameTime = 0;
    if (auto seal = findAs<engine::MovieClip>(pic.get(), "seal")) seal->gotoAndPlay("action");
    auto setText = [&](const char* name, const std::string& text) {
        if (auto t = findAs<engine::TextField>(pic.get(), name)) t->setText(text);
    };
    setText("lossTimes", std::to_string(Game::readInt("lossTimes")));
    // gameTime is in milliseconds. 5400000 gives 1.5 hours, shown as 1, and 90 minutes, which fmod
    // reduces to the 30 left over after the full hour.
    setText("time", toLogText(std::floor(gameTime / 1000 / 60 / 60)));
    setText("minute", toLogText(std::floor(std::fmod(gameTime / 1000 / 60, 60))));
    Game::save("isAllPass", true);
    // Only the exact text "true" shows the button, so an empty answer and a failed query both hide
    // it.
    if (auto share = findByName(pic.get(), "share"))
        share->setVisible(MipoSDKConfig::getOnlineString("open_share", "false") == "true");
    if (auto more = findByName(pic.get(), "more")) more->setVisible(!MipoSDKConfig::getReview() && MipoSDKConfig::offers("moreGame"));
    pic->addEventListener(engine::EventType::BUTTON_PRESSED, [this](engine::Event& e) {
        // The pointer form of any_cast gives null for data of another type instead of throwing, so
        // such events are ignored.
        if (const auto* n = std::any_cast<std::string>(&e.data())) onButtonPressed(*n);
    });
}

void GameAllPass::onButtonPressed(const std::string& name) {
    if (name == "home") Game::startClass<GameStart>();
    else if (name == "share") MipoSDKConfig::share("mipo");
    else if (name == "more") MipoSDKConfig::openMoreGames();
}

}  // namespace mipo
