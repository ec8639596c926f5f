#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "com/larkvale/MipoSDKEvent.h"
#include "engine/display/Event.h"
#include "engine/platform/NativeExtension.h"

namespace mipo {

// The thin wrapper over the native services extension: each operation is one
// synchronous call by name; status events come back as MipoSDKEvents of the
// first instance. Without a context every call answers its fallback.
class MipoSDK : public engine::EventDispatcher, public std::enable_shared_from_this<MipoSDK> {
public:
    static constexpr const char* EXTENSION_ID = "com.larkvale.ane.MipoSDKAne";

    // The native part behind the extension mechanism; set once by the
    // application before anything is constructed. Null: no native part.
    static void setHost(engine::NativeHost* host);
    // Forgets the context and the first instance (application shutdown).
    static void shutdown();
    // Turns queued status events into events of the first instance; called
    // between frames.
    static void deliverStatus();

    static std::shared_ptr<MipoSDK> create();
    ~MipoSDK() override;

    void init();
    void setVideoButtonUse(bool b);
    void showAd();
    void showVideoAd();
    void moreGame();
    void feedback();
    void review(bool isTips = false);
    static void log(const std::string& message);
    void concern();
    void share(const std::string& text, const std::string& title, const std::string& image,
               const std::string& sharePath, const std::string& wxPkg = "");
    std::optional<std::string> getOnlineString(const std::string& key,
                                               std::optional<std::string> defaultData = std::nullopt);
    bool isReview();
    void showBannerFromTop();
    void showBannerFromBottom();
    void closeBanner();
    void openApp(const std::string& project);
    static void exit();
    void pause();
    void gameWin(const std::string& level);
    void gameOver(const std::string& level);
    void download(const std::string& path);
    bool cheakApp(const std::string& pkg);
    void openWebPage(const std::string& path);
    void showAirText(const std::string& str);
    std::optional<std::string> getChannel();
    void doExtendsFunc(const std::vector<std::string>& values);

    // Whether the extension context is open.
    static bool hasContext();
    // Whether the native part offers the call (`engine::NativeHost::offers`);
    // true without a part or a context, where review mode decides alone.
    static bool offers(const std::string& call);

private:
    MipoSDK() = default;
    static std::optional<nlohmann::json> call(const std::string& name, const std::vector<nlohmann::json>& args = {});
    void onStatus(const std::string& code, const std::string& level);
};

}  // namespace mipo
