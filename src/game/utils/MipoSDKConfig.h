#pragma once
#include <memory>
#include <optional>
#include <string>

#include "com/larkvale/MipoSDK.h"
#include "game/utils/Channel.h"

namespace mipo {

// The one place where the game talks to the native services: starts them,
// answers the screens' questions, carries out their requests, and turns the
// services' events into saved state and toasts. Every request is guarded, so
// a missing or failing native part never stops the game.
class MipoSDKConfig {
public:
    // The wrapper made by the last services start (null before one succeeded).
    static std::shared_ptr<MipoSDK> miposdk;

    // The services start; the boot runs it twice.
    static void onInit();
    // Forgets the wrapper and every remembered answer (application shutdown).
    static void shutdown();

    static void showAd();
    static void showVideo();
    // The remote configuration text; no value when the native part is missing
    // or the call fails (the default only applies to an empty answer).
    static std::optional<std::string> getOnlineString(const std::string& key,
                                                      std::optional<std::string> defaultData = std::nullopt);
    // Asks for review mode afresh; the last answer when the call fails.
    static bool getReview();
    // "larkvale" when the call fails; "" when the answer is not a text.
    static std::string getChannel();
    // The kept recommendation list (JSON text or ""); no value without a wrapper.
    static std::optional<std::string> getRecommendData();
    // "win", "help", "mipo"; any other state shares empty texts.
    static void share(const std::string& shareState);
    static void openMoreGames();
    static void feedback();
    // Opens a walkthrough page ("file:///android_asset/Raiders/N.html").
    static void openRaiders(const std::string& path);
    static void gameWin(const std::string& level);
    static void gameOver(const std::string& level);
    static void pause();
    static void openApp(const std::string& project);
    static void download(const std::string& path);
    // "Bottom" or "Top"; any other text does nothing.
    static void showBanner(const std::string& pos = "Bottom");
    static void goComment(bool isTips = false) {}
    // Whether the native part offers the request ("showVideoAd", "feedback",
    // "moreGame", ...); a screen hides the button of one it does not offer.
    static bool offers(const std::string& call);

    // Toasts for the outcome of a walkthrough page on parts that report it.
    static constexpr const char* PAGE_OPENED_TEXT = "攻略已在浏览器中打开";
    static constexpr const char* PAGE_ERROR_TEXT = "无法打开攻略页面";

    // --- reading remote values ---
    // True only for the exact text "true".
    static bool isTrue(const std::optional<std::string>& v) { return v && *v == "true"; }
    // True only for the exact text "false".
    static bool isFalse(const std::optional<std::string>& v) { return v && *v == "false"; }
    // A frequency value n shows the advert when count modulo n is 0; 0, a text
    // that is not a number and no value never show it.
    static bool frequencyHit(const std::optional<std::string>& value, long long count);
    // The value read as a number and truncated toward zero (0 when it is none).
    static int toInt(const std::optional<std::string>& value);

    // The last review answer obtained (true until one says otherwise).
    static bool isReviewKept() { return _isReview; }

private:
    static MipoSDK& sdk();
    static void pushData(engine::Event& e);
    static void onVideo(engine::Event& e);
    static void onShare(engine::Event& e);
    static void onPage(engine::Event& e);
    static void restoreVolumes();

    static bool _isReview;
    static std::optional<std::string> _recommandData;
    static double _bgVolume, _effectVolume;
    // A video has started and its outcome has not arrived yet.
    static bool _videoPlaying;
};

}  // namespace mipo
