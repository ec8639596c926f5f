// The desktop native part: walkthrough pages only from the data folder and
// their outcome, the quit question, shares to the clipboard, desktop answers
// and what it does not offer, the log file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventLog.h"
#include "native/DesktopHost.h"

namespace mipo::test {
namespace {

namespace fs = std::filesystem;
using native::DesktopHost;

// Drives DesktopHost through call() and checks its answers, its queued outcomes and its log. SetUp
// builds a throwaway tree with a data folder, files that must stay out of reach and a symlink
// leading outside; recorded() supplies a desktop whose functions write into the fixture's fields
// instead of acting on the real machine. A test flips the flags to make an effect fail, fills
// outcomes and calls poll() to play the browser's late answer, and reads results with
// takeStatus(), which hands over what has gathered since the last read.
class BridgeDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event log is shared by the whole process, so a sink set earlier would otherwise stay
        // in place here.
        engine::EventLog::instance().setSink(nullptr);
        std::string tmpl = (fs::temp_directory_path() / "mipo-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        data = root / "data";
        fs::create_directories(data / "Raiders");
        fs::create_directories(root / "outside");
        // One page that may open and three files that may not: one beside the page folder, one
        // outside the data folder, one in the right folder with the wrong extension.
        for (auto p : {data / "Raiders/3.html", data / "level.xml", root / "outside/evil.html", data / "Raiders/x.sh"})
            std::ofstream(p) << "x";
        // A path through this link reads as if it lay inside Raiders; only resolving it shows that
        // it ends outside.
        fs::create_symlink(root / "outside", data / "Raiders/link");
    }
    void TearDown() override {
        // With an error code a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A desktop whose every effect is recorded.
    DesktopHost::Desktop recorded(bool display) {
        DesktopHost::Desktop d;
        d.hasDisplay = [display] { return display; };
        d.openInBrowser = [this](const fs::path& p) {
            opened.push_back(p);
            // Read at each call, not when the desktop is made, so a test can flip the flag between
            // two calls on one host.
            return browserStarts;
        };
        // The exchange leaves the list empty, so an answer is handed over once.
        d.takeBrowserOutcomes = [this] { return std::exchange(outcomes, {}); };
        d.toggleQuitQuestion = [this](std::function<void()> quit) {
            ++asked;
            // Kept so that a test can play the player's yes by calling confirm().
            confirm = std::move(quit);
            return questionShows;
        };
        d.requestQuit = [this] { ++quits; };
        d.setClipboard = [this](const std::string& s) {
            clipboard.push_back(s);
            return clipboardWorks;
        };
        return d;
    }
    // A log that does not exist reads as empty text, so a search for an expected line fails
    // instead of the read.
    std::string logText() const {
        std::ifstream in(root / "state/native.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root, data;
    std::vector<fs::path> opened;
    std::vector<std::string> clipboard;
    // Opener answers waiting for poll(): true for a page shown, false for one given up.
    std::vector<bool> outcomes;
    std::function<void()> confirm;
    int asked = 0, quits = 0;
    bool questionShows = true, clipboardWorks = true, browserStarts = true;
};

TEST_F(BridgeDesktopTest, OnlyPackagedWalkthroughPagesResolve) {
    // Canonical, because the "./" row must come back as this same path and the temporary folder
    // may itself lie behind a link.
    const auto page = fs::canonical(data / "Raiders/3.html");
    struct Row {
        std::string address;
        bool ok;
    };
    // The last row appends the zero byte as a character, so the string really holds it and the
    // ".x" after it; a plain literal would be cut there.
    const std::vector<Row> rows = {
        {"file:///android_asset/Raiders/3.html", true},
        {"file:///android_asset/Raiders/./3.html", true},
        {"file:///android_asset/Raiders/4.html", false},            // not shipped
        {"file:///android_asset/Raiders/../level.xml", false},      // outside, not a page
        {"file:///android_asset/Raiders/../../outside/evil.html", false},
        {"file:///android_asset/Raiders/link/evil.html", false},    // a link out of the folder
        {"file:///android_asset/Raiders/x.sh", false},              // not a page
        {"file:///android_asset/Raiders", false},
        {"file:///android_asset//etc/passwd", false},
        {"file:///etc/passwd", false},
        {"http://example.com/3.html", false},
        {"Raiders/3.html", false},
        {"", false},
        {std::string("file:///android_asset/Raiders/3.html") + '\0' + ".x", false},
    };
    for (const auto& r : rows) {
        auto got = DesktopHost::raidersPage(data, r.address);
        EXPECT_EQ(got.has_value(), r.ok) << r.address;
        // With r.ok in the condition a wrongly accepted row fails once, on the check above.
        if (got && r.ok) {
            EXPECT_EQ(*got, page);
        }
    }
}

// Each page the player asks for gets one outcome, so the game can answer
// with a toast: at once when it is refused or no opener starts, from poll()
// when the opener has shown it or given up.
TEST_F(BridgeDesktopTest, WalkthroughOpensInTheBrowserAndReportsItsOutcome) {
    // Reading empties the queue, so each check below sees just the outcomes since the one before.
    auto levels = [](DesktopHost& h) {
        std::vector<std::string> out;
        for (const auto& st : h.takeStatus()) out.push_back(st.code + " " + st.level);
        return out;
    };
    using Lines = std::vector<std::string>;
    DesktopHost host(data, recorded(true), root / "state/native.log");
    host.call("openWebPage", {"file:///android_asset/Raiders/3.html"});
    ASSERT_EQ(opened, std::vector<fs::path>{fs::canonical(data / "Raiders/3.html")});
    EXPECT_EQ(levels(host), Lines{}) << "no outcome before the opener has answered";
    outcomes = {true};
    host.poll();
    EXPECT_EQ(levels(host), Lines{"openWebPage success"});

    host.call("openWebPage", {"file:///android_asset/Raiders/../../outside/evil.html"});
    host.call("openWebPage", {});
    // Still the first page alone: neither refused call reached the opener.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(levels(host), (Lines{"openWebPage error", "openWebPage error"}));
    EXPECT_NE(logText().find("not a walkthrough page"), std::string::npos);

    // When the opener does not start, the error is there without a poll().
    browserStarts = false;
    host.call("openWebPage", {"file:///android_asset/Raiders/3.html"});
    EXPECT_EQ(levels(host), Lines{"openWebPage error"});
    browserStarts = true;
    host.call("openWebPage", {"file:///android_asset/Raiders/3.html"});
    outcomes = {false};
    host.poll();
    EXPECT_EQ(levels(host), Lines{"openWebPage error"}) << "the opener gave up";

    DesktopHost headless(data, recorded(false), root / "state/native.log");
    headless.call("openWebPage", {"file:///android_asset/Raiders/3.html"});
    // The shown page, the try that did not start and the one given up make three; the headless
    // host adds none.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(levels(headless), Lines{});
}

TEST_F(BridgeDesktopTest, ExitPutsUpTheGamesQuitQuestion) {
    DesktopHost host(data, recorded(true), root / "state/native.log");
    host.call("exit", {});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(quits, 0) << "nothing quits before the player confirms";
    ASSERT_TRUE(confirm);
    confirm();
    EXPECT_EQ(quits, 1);

    questionShows = false;
    host.call("exit", {});
    EXPECT_EQ(asked, 2);
    EXPECT_NE(logText().find("exit: the quit question cannot be shown"), std::string::npos);

    // Headless too (a recorded session replays with the question it had).
    questionShows = true;
    DesktopHost headless(data, recorded(false), root / "state/native.log");
    headless.call("exit", {});
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(quits, 1);
}

TEST_F(BridgeDesktopTest, ShareCopiesTextAndLinkAndReportsTheOutcome) {
    DesktopHost host(data, recorded(true), root / "state/native.log");
    host.call("share", {"body", "title", "icon", "https://l/", "pkg"});
    // Only the first and fourth arguments reach the clipboard, joined by a line break.
    EXPECT_EQ(clipboard, std::vector<std::string>{"body\nhttps://l/"});
    clipboardWorks = false;
    host.call("share", {"", "", "icon", "https://l/", "pkg"});
    // An empty text must not leave a line break before the link.
    EXPECT_EQ(clipboard.back(), "https://l/");
    auto st = host.takeStatus();
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0].code, "share");
    EXPECT_EQ(st[0].level, "success");
    EXPECT_EQ(st[1].level, "error");

    DesktopHost headless(data, recorded(false), root / "state/native.log");
    headless.call("share", {"b", "t", "i", "l", "p"});
    auto hs = headless.takeStatus();
    ASSERT_EQ(hs.size(), 1u);
    EXPECT_EQ(hs[0].level, "error");  // nothing was copied anywhere
}

TEST_F(BridgeDesktopTest, AnswersAsADesktopWithoutAdverts) {
    DesktopHost host(data, recorded(true), root / "state/native.log");
    EXPECT_EQ(host.call("isReview", {}), false);
    EXPECT_EQ(host.call("cheakApp", {"com.x"}), false);
    EXPECT_EQ(host.call("getChannel", {}), "larkvale");
    EXPECT_EQ(host.call("getOnlineString", {"open_share"}), "");
    EXPECT_EQ(host.call("getOnlineString", {"isShowLink"}), "false") << "no messenger account or more-games page";
    for (const char* none : {"showVideoAd", "feedback", "moreGame"}) EXPECT_FALSE(host.offers(none)) << none;
    for (const char* some : {"openWebPage", "share", "exit"}) EXPECT_TRUE(host.offers(some)) << some;
    // moreGame and feedback are not offered, yet calling them must still be harmless: a null
    // answer and no status.
    for (const char* quiet : {"init", "showInterstitial", "moreGame", "feedback", "pause", "gameWin", "extendsFunc"})
        EXPECT_TRUE(host.call(quiet, {}).is_null()) << quiet;
    EXPECT_TRUE(host.takeStatus().empty());
    // No video to show: the player hears at once that none was watched.
    host.call("showVideoAd", {});
    auto st = host.takeStatus();
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].code, "showVideoAd");
    EXPECT_EQ(st[0].level, "error");
}

TEST_F(BridgeDesktopTest, NativeLogGoesToTheStateFolder) {
    {
        // The host is gone before the log is read, so the check does not hang on when its lines
        // are written out.
        DesktopHost host(data, recorded(false), root / "state/native.log");
        host.call("sendLog", {"初始化 "});
        host.call("gameWin", {"GameSceneTheGirl"});
    }
    std::string text = logText();
    EXPECT_NE(text.find(" 初始化 \n"), std::string::npos);
    EXPECT_NE(text.find("call gameWin GameSceneTheGirl"), std::string::npos);

    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied at once, since setenv may invalidate what getenv returned; after this, old is only
    // tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(DesktopHost::defaultLogFile(), root / "xdg/mipo/native.log");
    // The XDG rules call a relative path invalid, so the default must not be built from it.
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    EXPECT_NE(DesktopHost::defaultLogFile(), fs::path("relative/ignored/mipo/native.log"));
    // The environment belongs to the whole process: the old value goes back, or the variable is
    // removed if there was none.
    if (old) setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");

    // A log that cannot be written is skipped quietly.
    std::ofstream(root / "blocker") << "x";
    // "blocker" is a plain file, so no log can be created beneath it.
    DesktopHost blocked(data, recorded(false), root / "blocker/native.log");
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(blocked.call("sendLog", {"a"}));
    EXPECT_NO_THROW(blocked.call("sendLog", {"b"}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the native log"), std::string::npos);
    // First and last match at the same place mean one complaint for two failed writes.
    EXPECT_EQ(err.find("cannot write the native log"), err.rfind("cannot write the native log"));
}

}  // namespace
}  // namespace mipo::test
