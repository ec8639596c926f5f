/*
 * Builds the title screen from the "mc_home" clip over a plain background, decides which optional
 * buttons show, and routes presses by button name. onInit runs build, which attaches the button
 * handler and ends in liven; liven records each moving piece's rest value and swings it from a
 * frame listener. A failed build opens a message screen instead, and the music starts either way.
 */
#include "game/GameStart.h"

#include <cmath>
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
constexpr double SUN_SWAY = 0.08;   // radians either way
constexpr double CLOUD_DRIFT = 18;  // units either way
constexpr long long MOVE_EVERY = 5;  // frames: 12 steps a second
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
    // Without the clip only the background is shown: no buttons are wired and liven is not
    // reached.
    if (!_home) return;
    addChild(_home);
    _home->alignPivotCenter();
    align(_home.get());
    // The 5-unit shift is added to the position align has just set, so it has to come after it.
    _home->setY(_home->y() + 5);
    view::widenBackdrop(this, _home.get(), view::Widen::Mirror);

    auto moreGame = view::part(_home.get(), "moreGame");
    auto feedback = view::part(_home.get(), "feedback");
    if (moreGame) align(moreGame.get(), 55);
    if (feedback) align(feedback.get(), 5);
    view::setShown(_home.get(), "titlevemto", false);

    bool review = MipoSDKConfig::getReview();
    if (moreGame) {
        // The link shows only when the online value is something other than "false" and review is
        // off; a missing value counts as "false". The PLAY channel overrides both tests, but
        // offers("moreGame") can still hide the button.
        bool shown = !(MipoSDKConfig::getOnlineString("isShowLink", "false") == "false" || review);
        if (MipoSDKConfig::getChannel() == Channel::PLAY) shown = true;
        moreGame->setVisible(shown && MipoSDKConfig::offers("moreGame"));
    }
    if (feedback)
        feedback->setVisible(!(MipoSDKConfig::getOnlineString("isOpenFeedback", "false") == "false" || review) &&
                             MipoSDKConfig::offers("feedback"));

    view::onButtons(_home.get(), [this](const std::string& n) { onButtonPressed(n); }, this);
    liven();
}

// The sun sways and two clouds drift, each on a slow sine loop of its own.
// The pieces are small and move on every fifth frame only (about a pixel a
// step at most), so four frames in five draw nothing and the fifth little.
void GameStart::liven() {
    struct Piece { const char* name; const char* prop; double amplitude, period; };
    static constexpr Piece pieces[] = {
        {"sun", "rotation", SUN_SWAY, 5}, {"cloud1", "x", CLOUD_DRIFT, 14}, {"cloud2", "x", -CLOUD_DRIFT, 18}};
    // A piece missing from the art is skipped. The rest value is read once here, so each swing is
    // centred on where the art placed the piece.
    for (const auto& p : pieces)
        if (auto obj = view::part(_home.get(), p.name))
            _movers.push_back({obj, p.prop, obj->property(p.prop).value_or(0), p.amplitude, p.period});
    if (_movers.empty()) return;
    addEventListener(engine::EventType::FRAME_TICK, [this](engine::Event&) {
        // Passes 0, 5, 10 and so on move the pieces. Time is counted in frames at 60 a second:
        // cloud1, with period 14, is about 18 units right of rest after some 210 frames (3.5 s),
        // while cloud2's negative amplitude sends it left first.
        if (_frames++ % MOVE_EVERY != 0) return;
        double t = static_cast<double>(_frames) / 60;
        for (const auto& m : _movers)
            m.obj->setProperty(m.prop, m.rest + m.amplitude * std::sin(2 * M_PI * t / m.period));
    });
}

void GameStart::onButtonPressed(const std::string& name) {
    if (name == "playBtn") Game::startClass(screenByName("GameSelect"));
    else if (name == "setting") Game::pushClass(screenByName("GameSettingLayer"));
    else if (name == "idea") Game::pushClass(screenByName("GameIdeaLayer"));
    else if (name == "feedback") MipoSDKConfig::feedback();
    else if (name == "moreGame") MipoSDKConfig::openMoreGames();
}

}  // namespace mipo
