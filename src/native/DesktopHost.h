#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "native/NativeParts.h"

namespace mipo::native {

// The native part for real play on a desktop without adverts: not in review,
// no videos, no feedback or more-games pages and no messenger links (their
// buttons are not offered), other remote texts empty (the game's defaults
// apply), walkthrough pages in the user's browser with their outcome
// reported, the game's own quit question, shares copied to the clipboard,
// the native log in a file under the user's state folder.
// docs/native-services.md describes the choices.
class DesktopHost : public engine::NativeHost {
public:
    // How the host reaches the desktop; tests replace these.
    struct Desktop {
        // Whether the browser and the clipboard can be reached (a window, not headless).
        std::function<bool()> hasDisplay;
        // Starts the user's browser on an absolute file path; false when it
        // cannot be started.
        std::function<bool(const std::filesystem::path&)> openInBrowser;
        // Outcomes of the browsers started since the last call, in order:
        // true once a page is showing, false when the opener gave up.
        std::function<std::vector<bool>()> takeBrowserOutcomes;
        // Puts the game's quit question up (`quit` runs when the player
        // confirms), or takes it down when it is already up; false when it
        // cannot be shown.
        std::function<bool(std::function<void()> quit)> toggleQuitQuestion;
        // Asks the application to close as its window's close button would.
        std::function<void()> requestQuit;
        // Puts a text on the clipboard; false on failure.
        std::function<bool(const std::string&)> setClipboard;
    };
    static Desktop systemDesktop();

    // `dataDir`: the game's data folder, which holds Raiders/; empty: the
    // running engine's data folder at the time of each call.
    explicit DesktopHost(std::filesystem::path dataDir = {}, Desktop desktop = systemDesktop(),
                         std::optional<std::filesystem::path> logFile = std::nullopt);
    ~DesktopHost() override;

    std::unique_ptr<engine::ExtensionContext> createContext(const std::string& id) override;
    std::string kind() const override { return "desktop"; }
    bool offers(const std::string& call) const override;
    // Reports the outcome of each walkthrough page as an "openWebPage" status.
    void poll() override;
    // The game's quit question (`Desktop::toggleQuitQuestion`); the
    // application sets it once the game can draw one.
    void setQuitQuestion(std::function<bool(std::function<void()>)> toggle) {
        _desktop.toggleQuitQuestion = std::move(toggle);
    }
    const std::filesystem::path& logFile() const { return _logFile; }

    // $XDG_STATE_HOME/mipo/native.log (default ~/.local/state/mipo/native.log).
    static std::filesystem::path defaultLogFile();
    // The file a walkthrough address names inside <dataDir>/Raiders, or none
    // when the address is not a packaged walkthrough page that exists there.
    static std::optional<std::filesystem::path> raidersPage(const std::filesystem::path& dataDir,
                                                            const std::string& address);

    // The answer of one call (also what the context answers).
    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args);
    // One line into the native log (and, for the host's own notes, the console).
    void writeLog(const std::string& line);

private:
    std::filesystem::path dataDir() const;
    void openWebPage(const std::vector<nlohmann::json>& args);
    void askExit();
    void share(const std::vector<nlohmann::json>& args);
    void note(const std::string& line);

    std::filesystem::path _dataDir;
    Desktop _desktop;
    std::filesystem::path _logFile;
    std::ofstream _out;
    bool _logFailed = false;
};

}  // namespace mipo::native
