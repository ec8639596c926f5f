/*
 * Answers the game's native calls on a desktop. A call comes in through the context that
 * createContext hands out, is recorded, and gets its direct answer from DesktopHost::call; the
 * results of pages, shares and videos travel separately as queued statuses. A started browser
 * reports later, so poll() has to run regularly to collect its outcome. Access to the desktop goes
 * through the replaceable functions of Desktop, while the log file is opened at the first line
 * written.
 */
#include "native/DesktopHost.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>

#include "com/larkvale/MipoSDK.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"

// POSIX leaves this declaration to the program. Passing it on gives the browser our environment,
// including the display settings it needs.
extern char** environ;

namespace mipo::native {

namespace {
namespace fs = std::filesystem;

constexpr const char* ASSET_PREFIX = "file:///android_asset/";
constexpr std::uintmax_t LOG_KEEP_BYTES = 1 << 20;  // rotated to native.log.1 beyond this

// Browsers started by us. A page counts as shown when its opener exits
// successfully or is still running after SHOWN_AFTER (a browser that stays
// in the foreground); every one is reaped without waiting, so none is left a
// zombie.
constexpr auto SHOWN_AFTER = std::chrono::seconds(2);
struct Opener {
    pid_t pid;
    std::chrono::steady_clock::time_point started;
    // Set once an outcome was given for a process that still runs, so its later exit does not give
    // a second one.
    bool reported = false;
};
// One list for the whole process, shared by all hosts that use systemDesktop().
std::vector<Opener>& openers() {
    static std::vector<Opener> list;
    return list;
}

// Reaps what has exited; answers the outcomes not reported yet.
std::vector<bool> reapOpeners() {
    std::vector<bool> out;
    auto now = std::chrono::steady_clock::now();
    std::erase_if(openers(), [&](Opener& o) {
        int status = 0;
        // With WNOHANG the answer is 0 while the process runs, its pid once it has ended, and -1
        // on an error.
        pid_t r = waitpid(o.pid, &status, WNOHANG);
        if (r == 0) {
            // An opener polled after 1 second gives nothing, after 2 seconds true; if it then
            // exits with code 3 at 9 seconds, it is just dropped from the list.
            if (!o.reported && now - o.started >= SHOWN_AFTER) {
                o.reported = true;
                out.push_back(true);
            }
            return false;
        }
        // An error from waitpid, a death by signal and a non-zero exit code all count as not
        // shown.
        if (!o.reported) out.push_back(r == o.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return true;
    });
    return out;
}

// A missing argument and one that is no string both read as "", so callers need not check the
// argument list.
std::string text(const std::vector<nlohmann::json>& args, size_t i) {
    return i < args.size() && args[i].is_string() ? args[i].get<std::string>() : std::string();
}

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
    return b;
}

class DesktopContext : public engine::ExtensionContext {
public:
    // Holds a plain reference, so the host must outlive every context it creates.
    explicit DesktopContext(DesktopHost& host) : _host(host) {}
    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& args) override {
        return _host.call(name, args);
    }

private:
    DesktopHost& _host;
};
}  // namespace

// ---------------------------------------------------------------- the real desktop

DesktopHost::Desktop DesktopHost::systemDesktop() {
    Desktop d;
    d.hasDisplay = [] {
        // Checked first because a host can exist without a running engine, and current() is needed
        // below.
        if (!engine::Engine::exists()) return false;
        auto& e = engine::Engine::current();
        return !e.headless() && e.window() != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0;
    };
    d.openInBrowser = [](const fs::path& page) {
        std::string file = page.string();
        // posix_spawnp wants an array of non-const char pointers ending in null, hence the cast
        // and the local copy of the path.
        char* argv[] = {const_cast<char*>("xdg-open"), file.data(), nullptr};
        pid_t pid = 0;
        // No shell: the path is one argument, whatever it contains.
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
        // A successful spawn is not yet a shown page: a program that cannot be run may surface
        // only as exit status 127 of the child, which reapOpeners then reports as false.
        openers().push_back({pid, std::chrono::steady_clock::now()});
        return true;
    };
    d.takeBrowserOutcomes = reapOpeners;
    d.requestQuit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    d.setClipboard = [](const std::string& s) { return SDL_SetClipboardText(s.c_str()) == 0; };
    return d;
}

fs::path DesktopHost::defaultLogFile() {
    // A relative XDG_STATE_HOME is passed over and HOME is tried next; the temporary folder is the
    // last resort.
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s == '/') return fs::path(s) / "mipo" / "native.log";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/state/mipo/native.log";
    return fs::temp_directory_path() / "mipo" / "native.log";
}

DesktopHost::DesktopHost(fs::path dataDir, Desktop desktop, std::optional<fs::path> logFile)
    : _dataDir(std::move(dataDir)), _desktop(std::move(desktop)), _logFile(logFile ? *logFile : defaultLogFile()) {}

// A last sweep that does not wait: browsers still open keep running after the host is gone.
DesktopHost::~DesktopHost() { reapOpeners(); }

std::unique_ptr<engine::ExtensionContext> DesktopHost::createContext(const std::string& id) {
    if (id != MipoSDK::EXTENSION_ID) return nullptr;
    return std::make_unique<DesktopContext>(*this);
}

fs::path DesktopHost::dataDir() const {
    if (!_dataDir.empty()) return _dataDir;
    return engine::Engine::exists() ? engine::Engine::current().config().dataRoot : fs::path();
}

// ---------------------------------------------------------------- calls

nlohmann::json DesktopHost::call(const std::string& name, const std::vector<nlohmann::json>& args) {
    // Handled before the two recording lines, so a log text is written once as it is, without an
    // event or a "call" entry.
    if (name == "sendLog") {
        writeLog(text(args, 0));
        return nullptr;
    }
    engine::emitEvent("native " + callLine(name, args));
    writeLog("call " + callLine(name, args));
    if (name == "isReview" || name == "cheakApp") return false;
    if (name == "getChannel") return "larkvale";
    if (name == "getOnlineString") {
        // The messenger account and the more-games page mean nothing here;
        // every other key takes the game's default.
        return text(args, 0) == "isShowLink" ? "false" : "";
    }
    // These calls answer null at once; what came of them is told by status or in the log.
    if (name == "openWebPage") openWebPage(args);
    else if (name == "exit") askExit();
    else if (name == "share") share(args);
    else if (name == "showVideoAd") {
        // No video to show: the outcome is a broken-off video, so the player is
        // told at once and no reward is given.
        queueStatus("showVideoAd", "error");
    }
    return nullptr;
}

std::optional<fs::path> DesktopHost::raidersPage(const fs::path& dataDir, const std::string& address) {
    // A path handed to the system ends at the first NUL byte, so the extension tested below could
    // belong to a different name than the file opened.
    if (address.rfind(ASSET_PREFIX, 0) != 0 || address.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(address.substr(std::string(ASSET_PREFIX).size()));
    // Joining an absolute path to dataDir would replace dataDir altogether.
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    std::string ext = rel.extension().string();
    // tolower is undefined for negative values, which a plain char can have for non-ASCII bytes;
    // hence unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".html" && ext != ".htm") return std::nullopt;
    std::error_code ec;
    // canonical fails for a path that does not exist, so without a Raiders folder no address is
    // accepted.
    fs::path base = fs::canonical(dataDir / "Raiders", ec);
    if (ec) return std::nullopt;
    fs::path page = fs::canonical(dataDir / rel, ec);
    if (ec || !fs::is_regular_file(page, ec)) return std::nullopt;
    // Inside the folder after every link and ".." is resolved.
    auto [b, p] = std::mismatch(base.begin(), base.end(), page.begin(), page.end());
    // Paths are compared by component, not by character. For the base /d/Raiders, the page
    // /d/Raiders/a.html uses up the base and has a.html left, so it passes; /d/Raiders2/a.html
    // already differs at "Raiders2". The second test turns away the folder itself.
    if (b != base.end() || p == page.end()) return std::nullopt;
    return page;
}

bool DesktopHost::offers(const std::string& call) const {
    // No videos, no feedback page and no more-games page on the desktop.
    return call != "showVideoAd" && call != "feedback" && call != "moreGame";
}

void DesktopHost::poll() {
    if (!_desktop.takeBrowserOutcomes) return;
    for (bool shown : _desktop.takeBrowserOutcomes()) {
        if (!shown) note("openWebPage: xdg-open could not show the page");
        // One status for each outcome, in the order in which the outcomes were collected.
        queueStatus("openWebPage", shown ? "success" : "error");
    }
}

void DesktopHost::openWebPage(const std::vector<nlohmann::json>& args) {
    std::string address = text(args, 0);
    if (!_desktop.hasDisplay || !_desktop.hasDisplay()) {
        note("openWebPage: no display, not opened: " + address);
        return;
    }
    auto page = raidersPage(dataDir(), address);
    if (!page) {
        note("openWebPage: not a walkthrough page of this game, not opened: " + address);
    } else if (!_desktop.openInBrowser || !_desktop.openInBrowser(*page)) {
        note("openWebPage: xdg-open cannot be started for " + page->string());
    } else {
        return;  // the outcome comes with poll()
    }
    // Reached by the two failures above, which have no process whose outcome poll() could collect.
    queueStatus("openWebPage", "error");
}

void DesktopHost::askExit() {
    // The question is the game's own layer, so it needs no window: a session
    // recorded in a window replays headless with the same question.
    if (!_desktop.toggleQuitQuestion || !_desktop.toggleQuitQuestion(_desktop.requestQuit))
        note("exit: the quit question cannot be shown, the game goes on");
}

void DesktopHost::share(const std::vector<nlohmann::json>& args) {
    std::string body = text(args, 0), link = text(args, 3);
    std::string clip = body;
    // The line break goes in only between two texts: a link without a body is copied alone.
    if (!link.empty()) clip += (clip.empty() ? "" : "\n") + link;
    // The order matters: an empty std::function throws when called, so each is tested before its
    // call.
    bool ok = _desktop.hasDisplay && _desktop.hasDisplay() && _desktop.setClipboard && _desktop.setClipboard(clip);
    if (!ok) note("share: the clipboard is not available");
    queueStatus("share", ok ? "success" : "error");
}

// ---------------------------------------------------------------- the log

void DesktopHost::note(const std::string& line) {
    std::fprintf(stderr, "native: %s\n", line.c_str());
    writeLog(line);
}

void DesktopHost::writeLog(const std::string& line) {
    // After one failed opening the file is given up for the life of this host, so the console
    // message appears once and not with every line.
    if (_logFailed) return;
    if (!_out.is_open()) {
        std::error_code ec;
        fs::create_directories(_logFile.parent_path(), ec);
        // For a missing file file_size sets ec and answers the largest possible value, so the size
        // test passes and !ec is what prevents the rename. The size is looked at only here, before
        // opening, so a log can grow beyond the limit during a run. An older ".1" file is
        // replaced.
        if (fs::file_size(_logFile, ec) > LOG_KEEP_BYTES && !ec) fs::rename(_logFile, _logFile.string() + ".1", ec);
        _out.open(_logFile, std::ios::app);
        if (!_out) {
            _logFailed = true;
            std::fprintf(stderr, "native: cannot write the native log %s\n", _logFile.string().c_str());
            return;
        }
    }
    // Flushed line by line, so the lines already written survive a crash of the game.
    _out << timestamp() << ' ' << line << '\n' << std::flush;
}

}  // namespace mipo::native
