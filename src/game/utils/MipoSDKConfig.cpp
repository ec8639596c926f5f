/*
 * Keeps one shared native wrapper and puts static functions in front of it that contain failures.
 * A request reaches the wrapper through sdk(), which throws when there is none, and the guard
 * around the request takes the exception. Answers that come later arrive as events, which the
 * handlers registered in onInit turn into toasts, tips, volume changes or the kept recommendation
 * text. The review answer, that text and the saved volumes are static, so they outlive the screens
 * and last until shutdown.
 */
#include "game/utils/MipoSDKConfig.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "CONFIG.h"
#include "debug/Try.h"
#include "engine/store/KeyValueStore.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "log.h"

namespace mipo {

std::shared_ptr<MipoSDK> MipoSDKConfig::miposdk;
// Starts as true, so until getReview has obtained an answer the game counts as under review and
// pushData keeps no recommendations.
bool MipoSDKConfig::_isReview = true;
std::optional<std::string> MipoSDKConfig::_recommandData;
double MipoSDKConfig::_bgVolume = 1;
double MipoSDKConfig::_effectVolume = 1;
bool MipoSDKConfig::_videoPlaying = false;

namespace {
// Remote values are read like the store reads texts.
double textNumber(const std::string& s) {
    // The text is wrapped as a store value so that storeToNumber does the conversion. The result
    // can be NaN, which callers must test for before using it.
    engine::StoreValue v = s;
    return engine::storeToNumber(&v);
}

// Unguarded requests still must not let a native error escape into a screen.
template <class F>
void quietly(const char* what, F&& f) {
    // Catches exceptions of every type, since the native side need not throw std::exception; only
    // the name of the call reaches the error output.
    try {
        f();
    } catch (...) {
        std::fprintf(stderr, "native %s failed\n", what);
    }
}
}  // namespace

// Throws instead of returning null, so call it only inside a guard. The reference lasts as long as
// miposdk holds this wrapper; do not keep it across a shutdown or another start.
MipoSDK& MipoSDKConfig::sdk() {
    if (!miposdk) throw std::runtime_error("services not started");
    return *miposdk;
}

// ---------------------------------------------------------------- start

void MipoSDKConfig::onInit() {
    log("初始化");
    Try::doFunc("SDK Init", [] {
        // The wrapper goes into the static pointer before any listener is added, because handlers
        // reach it through sdk(): pushData, for one, reads a remote text while it handles its
        // event.
        miposdk = MipoSDK::create();
        miposdk->init();
        // Only the first wrapper receives status events; handlers registered on
        // later ones are never called, so every event is handled once.
        miposdk->addEventListener(MipoSDKEvent::RECOMMENDS, pushData);
        miposdk->addEventListener(MipoSDKEvent::SHARE_ERROR, onShare);
        miposdk->addEventListener(MipoSDKEvent::SHARE_SUCCESS, onShare);
        miposdk->addEventListener(MipoSDKEvent::VIDEO_START, onVideo);
        miposdk->addEventListener(MipoSDKEvent::VIDEO_ERROR, onVideo);
        miposdk->addEventListener(MipoSDKEvent::VIDEO_REWARD, onVideo);
        miposdk->addEventListener(MipoSDKEvent::PAGE_OPENED, onPage);
        miposdk->addEventListener(MipoSDKEvent::PAGE_ERROR, onPage);
        miposdk->setVideoButtonUse(false);
    });
}

// Puts the statics back to their starting values. The saved volumes are forgotten, not applied; a
// video outcome arriving afterwards finds _videoPlaying false and leaves the game's volumes as
// they are.
void MipoSDKConfig::shutdown() {
    miposdk.reset();
    _isReview = true;
    _recommandData.reset();
    _bgVolume = _effectVolume = 1;
    _videoPlaying = false;
}

// ---------------------------------------------------------------- questions

std::optional<std::string> MipoSDKConfig::getOnlineString(const std::string& key,
                                                          std::optional<std::string> defaultData) {
    // Assigned only when the native call returns, so a failure leaves it without a value, even if
    // defaultData was given. Callers that need a text add value_or; isTrue and isFalse both answer
    // false for no value.
    std::optional<std::string> out;
    Try::doFunc("get online string", [&] { out = sdk().getOnlineString(key, defaultData); });
    return out;
}

bool MipoSDKConfig::getReview() {
    // The assignment happens only after the call has returned, so a throw keeps the previous
    // answer. A success also updates the value that pushData reads later.
    Try::doFunc("get review", [] { _isReview = sdk().isReview(); });
    return _isReview;
}

std::string MipoSDKConfig::getChannel() {
    // Has its own catch because a failure must yield a particular text. A missing wrapper ends
    // there too, since sdk() throws inside the try.
    try {
        return sdk().getChannel().value_or("");
    } catch (...) {
        return "larkvale";
    }
}

std::optional<std::string> MipoSDKConfig::getRecommendData() {
    if (!miposdk) return std::nullopt;
    // Logging is guarded separately so that a failure in it cannot cost the caller the answer. The
    // answer itself still has no value until pushData has run once.
    quietly("sendLog", [] { MipoSDK::log("推荐墙数据" + _recommandData.value_or("")); });
    return _recommandData;
}

bool MipoSDKConfig::offers(const std::string& call) {
    try {
        return MipoSDK::offers(call);
    } catch (...) {
        // A failed question counts as offered, so the button stays visible; pressing it leads to a
        // request that has its own guard.
        return true;
    }
}

bool MipoSDKConfig::frequencyHit(const std::optional<std::string>& value, long long count) {
    if (!value) return false;
    double n = textNumber(*value);
    // Only NaN differs from itself, so the first test drops texts that are not numbers.
    if (!(n == n) || n == 0) return false;
    // Agrees with fmod, which returns a finite count unchanged for an infinite divisor, so only
    // count 0 leaves no remainder.
    if (std::isinf(n)) return count == 0;
    // With n = 3 the counts 0, 3 and 6 hit while 7 leaves 1 and does not. The sign of n makes no
    // difference, and count 0 hits for every n that gets this far.
    return std::fmod(static_cast<double>(count), n) == 0;
}

int MipoSDKConfig::toInt(const std::optional<std::string>& value) {
    if (!value) return 0;
    double n = std::trunc(textNumber(*value));
    if (!(n == n)) return 0;
    // Converting NaN or an out-of-range double to int is undefined, so NaN is answered above and
    // the rest is clamped before the cast. For example 3.9 gives 3, -3.9 gives -3 and 1e12 gives
    // the largest int.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(n < lo ? lo : n > hi ? hi : n);
}

// ---------------------------------------------------------------- requests

void MipoSDKConfig::showAd() {
    Try::doFunc("show ad", [] { sdk().showAd(); });
}

void MipoSDKConfig::showVideo() {
    Try::doFunc("show video", [] { sdk().showVideoAd(); });
}

void MipoSDKConfig::share(const std::string& shareState) {
    Try::doFunc("share", [&] {
        // The inner guard keeps a failure of this extra share from ending the outer one, so the
        // general share below still goes out.
        Try::doFunc("fb share", [] { sdk().doExtendsFunc({"com.larkvale.libfbshare.SDKFBShare", "fbShare"}); });
        std::string text, title;
        if (shareState == "win" || shareState == "help") {
            auto* level = Game::currentLevel();
            // Leaves the outer guard before sdk().share is reached, so nothing general is shared
            // without a level to take the texts from.
            if (!level) throw std::runtime_error("no running level to share");
            const bool win = shareState == "win";
            text = Game::getLevelData(level->levelTag(), win ? "winShowOff" : "help").value_or("");
            title = Game::getLevelData(level->levelTag(), win ? "winTitle" : "helpTitle").value_or("");
        } else if (shareState == "mipo") {
            text = getOnlineString("shareContext", CONFIG::SHARE_CONTENT).value_or("");
            title = getOnlineString("shareTitle", CONFIG::SHARE_TITLE).value_or("");
        }
        // Two fallbacks work together: the CONFIG value stands in for an empty remote answer, and
        // value_or for a failed query, which returns no value at all.
        std::string link = getOnlineString("sharePath", CONFIG::SHARE_URL).value_or("");
        sdk().share(text, title, CONFIG::SHARE_ICON_URL, link, CONFIG::PKG);
    });
}

void MipoSDKConfig::openMoreGames() {
    Try::doFunc("open more games", [] { sdk().moreGame(); });
}

void MipoSDKConfig::feedback() {
    Try::doFunc("feedback", [] { sdk().feedback(); });
}

void MipoSDKConfig::openRaiders(const std::string& path) {
    Try::doFunc("openRaiders", [&] {
        sdk().log("我要打开攻略好吗");
        sdk().openWebPage(path);
    });
}

void MipoSDKConfig::gameWin(const std::string& level) {
    Try::doFunc("game win", [&] { sdk().gameWin(level); });
}

void MipoSDKConfig::gameOver(const std::string& level) {
    Try::doFunc("game over", [&] { sdk().gameOver(level); });
}

void MipoSDKConfig::pause() {
    Try::doFunc("game pause", [] { sdk().pause(); });
}

void MipoSDKConfig::openApp(const std::string& project) {
    // Without a wrapper the request is dropped silently; quietly only deals with exceptions from
    // the call itself.
    if (miposdk) quietly("openApp", [&] { miposdk->openApp(project); });
}

void MipoSDKConfig::download(const std::string& path) {
    if (miposdk) quietly("download", [&] { miposdk->download(path); });
}

void MipoSDKConfig::showBanner(const std::string& pos) {
    Try::doFunc("show banner", [&] {
        // sdk() is reached only for a known position, so any other text does nothing and does not
        // throw even when no wrapper exists.
        if (pos == "Bottom") sdk().showBannerFromBottom();
        else if (pos == "Top") sdk().showBannerFromTop();
    });
}

// ---------------------------------------------------------------- events

void MipoSDKConfig::pushData(engine::Event& e) {
    // The cast is unchecked, so register this handler only for events dispatched as MipoSDKEvent.
    auto& ev = static_cast<MipoSDKEvent&>(e);
    // Uses the kept review answer without asking again. A list that arrives before getReview has
    // obtained false is replaced by the empty text.
    if (isTrue(getOnlineString("isPushGames", "false")) && !_isReview)
        _recommandData = ev.targetData;
    else
        _recommandData = "";
}

void MipoSDKConfig::onVideo(engine::Event& e) {
    const std::string& type = e.type();
    if (type == MipoSDKEvent::VIDEO_START) {
        // A second start before the outcome keeps the volumes of the first:
        // remembering the muted ones would leave the game silent for good.
        if (!_videoPlaying) {
            _bgVolume = Game::getBGVolume();
            _effectVolume = Game::getEffectVolume();
            _videoPlaying = true;
        }
        // Muting is outside the check above, so a repeated start mutes again. With music at 0.8,
        // the first start saves 0.8 and sets 0, a second saves nothing, and the outcome brings
        // back 0.8.
        Game::setBGVolume(0);
        Game::setEffectVolume(0);
    } else if (type == MipoSDKEvent::VIDEO_ERROR) {
        Game::showMessage("未完整观看视频");
        restoreVolumes();
    } else if (type == MipoSDKEvent::VIDEO_REWARD) {
        // An empty remote answer grants 3 tips, while a failed query has no value and becomes 0.
        // The tips do not depend on a start having been seen; only the volumes do.
        Game::addTips(toInt(getOnlineString("video_reward", "3")));
        restoreVolumes();
    }
}

void MipoSDKConfig::restoreVolumes() {
    // An outcome without a start (or a second one) leaves the volumes alone.
    if (!_videoPlaying) return;
    _videoPlaying = false;
    Game::setBGVolume(_bgVolume);
    Game::setEffectVolume(_effectVolume);
}

void MipoSDKConfig::onPage(engine::Event& e) {
    Game::showMessage(e.type() == MipoSDKEvent::PAGE_OPENED ? PAGE_OPENED_TEXT : PAGE_ERROR_TEXT);
}

void MipoSDKConfig::onShare(engine::Event& e) {
    // Every type other than SHARE_ERROR takes the success branch and earns a tip, so registering
    // this handler for a further event would grant tips for that one too.
    if (e.type() == MipoSDKEvent::SHARE_ERROR) {
        Game::showMessage("分享失败");
    } else {
        Game::showMessage("分享成功");
        Game::addTips(1);
    }
}

}  // namespace mipo
