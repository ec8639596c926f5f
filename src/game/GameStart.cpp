#include "game/GameStart.h"

#include <exception>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

namespace {
constexpr std::uint32_t BACKGROUND = 0xfff3dc;
}

void GameStart::onInit() {
    try {
        build();
    } catch (const std::exception& e) {
        log("标题画面出错", e.what());
        Data err{std::string(e.what())};
        Game::pushClass(screenByName("DebugMessage"), &err);
    }
    Game::playBGSound("Game");
}

void GameStart::build() {
    auto& stage = Game::stage();
    addChild(std::make_shared<engine::Quad>(stage.stageWidth(), stage.stageHeight(), BACKGROUND));

    _home = view::menuMovie("mc_home");
    if (!_home) return;
    addChild(_home);
    _home->alignPivotCenter();
    align(_home.get());
    _home->setY(_home->y() + 5);
    view::widenBackdrop(this, _home.get(), view::Widen::Mirror);

    auto moreGame = view::part(_home.get(), "moreGame");
    auto feedback = view::part(_home.get(), "feedback");
    if (moreGame) align(moreGame.get(), 55);
    if (feedback) align(feedback.get(), 5);
    view::setShown(_home.get(), "titlevemto", false);

    bool review = MipoSDKConfig::getReview();
    if (moreGame) {
        bool shown = !(MipoSDKConfig::getOnlineString("isShowLink", "false") == "false" || review);
        if (MipoSDKConfig::getChannel() == Channel::PLAY) shown = true;
        moreGame->setVisible(shown && MipoSDKConfig::offers("moreGame"));
    }
    if (feedback)
        feedback->setVisible(!(MipoSDKConfig::getOnlineString("isOpenFeedback", "false") == "false" || review) &&
                             MipoSDKConfig::offers("feedback"));

    view::onButtons(_home.get(), [this](const std::string& n) { onButtonPressed(n); }, this);
}

void GameStart::onButtonPressed(const std::string& name) {
    if (name == "playBtn") Game::startClass(screenByName("GameSelect"));
    else if (name == "setting") Game::pushClass(screenByName("GameSettingLayer"));
    else if (name == "idea") Game::pushClass(screenByName("GameIdeaLayer"));
    else if (name == "feedback") MipoSDKConfig::feedback();
    else if (name == "moreGame") MipoSDKConfig::openMoreGames();
}

}  // namespace mipo
