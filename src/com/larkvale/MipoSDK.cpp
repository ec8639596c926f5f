/*
 * Forwards game requests to one native extension context shared by all instances, and turns the
 * statuses queued by the host into events or volume changes. setHost() comes first; the next
 * create() tries to open the context, and if that works its instance becomes the receiver of
 * events. Between frames deliverStatus() polls the host and passes the statuses to that instance.
 * The shared state lives in file-level variables, so a shutdown affects all instances at once.
 */
#include "com/larkvale/MipoSDK.h"

#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace mipo {

namespace {
engine::NativeHost* gHost = nullptr;
std::unique_ptr<engine::ExtensionContext> gContext;
bool gTriedOpen = false;
// The instance that opened the context. The context's status handler keeps it
// alive, so its listeners keep receiving events after later starts replace it.
std::shared_ptr<MipoSDK> gFirst;
}  // namespace

// The host is kept as a plain pointer, so it must outlive its use here. Clearing gTriedOpen lets
// the next create() try again.
void MipoSDK::setHost(engine::NativeHost* host) {
    gHost = host;
    gContext.reset();
    gFirst.reset();
    gTriedOpen = false;
}

void MipoSDK::shutdown() { setHost(nullptr); }

bool MipoSDK::hasContext() { return gContext != nullptr; }

bool MipoSDK::offers(const std::string& call) { return !gHost || !gContext || gHost->offers(call); }

std::shared_ptr<MipoSDK> MipoSDK::create() {
    std::shared_ptr<MipoSDK> sdk(new MipoSDK());
    if (!gTriedOpen) {
        // Set before the attempt, so a failed open is not repeated until setHost() runs again.
        gTriedOpen = true;
        try {
            if (gHost) gContext = gHost->createContext(EXTENSION_ID);
        } catch (...) {
            gContext.reset();  // a part that cannot open answers like none
        }
        if (gContext) gFirst = sdk;
    }
    return sdk;
}

MipoSDK::~MipoSDK() = default;

void MipoSDK::deliverStatus() {
    if (!gHost) return;
    gHost->poll();
    // The queue is taken before the checks below, so statuses that arrive without an open context
    // are dropped rather than kept for later.
    auto statuses = gHost->takeStatus();
    auto first = gFirst;  // a listener may shut the bridge down
    if (!first || !gContext) return;
    for (const auto& s : statuses) first->onStatus(s.code, s.level);
}

// A status whose code is not listed here is ignored.
void MipoSDK::onStatus(const std::string& code, const std::string& level) {
    auto send = [this](const std::string& type, const std::string& data = "") {
        MipoSDKEvent e(type, data);
        invokeListeners(e);
    };
    if (code == "recommends") {
        send(MipoSDKEvent::RECOMMENDS, level);
    } else if (code == "showVideoAd") {
        // Any level but success or error counts as the start of the video.
        send(level == "success" ? MipoSDKEvent::VIDEO_REWARD
             : level == "error" ? MipoSDKEvent::VIDEO_ERROR
                                : MipoSDKEvent::VIDEO_START);
    } else if (code == "share") {
        send(level == "success" ? MipoSDKEvent::SHARE_SUCCESS : MipoSDKEvent::SHARE_ERROR);
    } else if (code == "openWebPage") {
        send(level == "success" ? MipoSDKEvent::PAGE_OPENED : MipoSDKEvent::PAGE_ERROR);
    } else if (code == "ad") {
        // Here the level is itself the event type, so ad_show arrives as AD_SHOW.
        send(level);
    } else if (code == "sound") {
        if (!engine::Engine::exists()) return;
        // Sets the master volume to 0 or 1 outright, with no earlier volume restored; other levels
        // change nothing.
        if (level == MipoSDKEvent::SOUND_CLOSE) engine::Engine::current().mixer().setMasterVolume(0);
        else if (level == MipoSDKEvent::SOUND_PLAY) engine::Engine::current().mixer().setMasterVolume(1);
    }
}

// Without a context nothing is sent and the result is empty, so the wrappers that return nothing
// simply have no effect.
std::optional<nlohmann::json> MipoSDK::call(const std::string& name, const std::vector<nlohmann::json>& args) {
    if (!gContext) return std::nullopt;
    return gContext->call(name, args);
}

void MipoSDK::init() { call("init"); }
void MipoSDK::setVideoButtonUse(bool b) { call("hideVideoButton", {b}); }
void MipoSDK::showAd() { call("showInterstitial"); }
void MipoSDK::showVideoAd() { call("showVideoAd"); }
void MipoSDK::moreGame() { call("moreGame"); }
void MipoSDK::feedback() { call("feedback"); }
void MipoSDK::review(bool isTips) { call(isTips ? "reviewFromTips" : "review"); }
void MipoSDK::log(const std::string& message) { call("sendLog", {message}); }
void MipoSDK::concern() { call("concern"); }

void MipoSDK::share(const std::string& text, const std::string& title, const std::string& image,
                    const std::string& sharePath, const std::string& wxPkg) {
    call("share", {text, title, image, sharePath, wxPkg});
}

std::optional<std::string> MipoSDK::getOnlineString(const std::string& key, std::optional<std::string> defaultData) {
    // defaultData covers a missing, non-string or empty answer from an open context; with no
    // context the result is empty even when a default was given.
    if (!gContext) return std::nullopt;
    auto r = call("getOnlineString", {key});
    if (r && r->is_string() && !r->get<std::string>().empty()) return r->get<std::string>();
    return defaultData;
}

bool MipoSDK::isReview() {
    // No context counts as review mode, whereas an open one has to answer with a boolean true.
    if (!gContext) return true;
    auto r = call("isReview");
    return r && r->is_boolean() && r->get<bool>();
}

void MipoSDK::showBannerFromTop() { call("showBanner", {"top"}); }
void MipoSDK::showBannerFromBottom() { call("showBanner", {"bottom"}); }
void MipoSDK::closeBanner() { call("closeBanner"); }
void MipoSDK::openApp(const std::string& project) { call("openApp", {project}); }
void MipoSDK::exit() { call("exit"); }
void MipoSDK::pause() { call("pause"); }
void MipoSDK::gameWin(const std::string& level) { call("gameWin", {level}); }
void MipoSDK::gameOver(const std::string& level) { call("gameOver", {level}); }
void MipoSDK::download(const std::string& path) { call("download", {path}); }

// False without a context, and also when the answer is not a boolean.
bool MipoSDK::cheakApp(const std::string& pkg) {
    auto r = call("cheakApp", {pkg});
    return r && r->is_boolean() && r->get<bool>();
}

void MipoSDK::openWebPage(const std::string& path) { call("openWebPage", {path}); }
void MipoSDK::showAirText(const std::string& str) { call("showAirText", {str}); }

std::optional<std::string> MipoSDK::getChannel() {
    // The fixed name stands in only when there is no context; an open one that gives no string
    // yields an empty result.
    if (!gContext) return std::string("larkvale");
    auto r = call("getChannel");
    if (r && r->is_string()) return r->get<std::string>();
    return std::nullopt;
}

void MipoSDK::doExtendsFunc(const std::vector<std::string>& values) {
    // Two to seven values pass; with any other count no call is made.
    if (values.size() < 2 || values.size() > 7) return;
    call("extendsFunc", std::vector<nlohmann::json>(values.begin(), values.end()));
}

}  // namespace mipo
