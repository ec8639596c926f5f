// The quit question asked on the desktop by the back key (Escape): the
// game's own layer, driven from the key through the desktop native part to
// the buttons, Enter and Escape; it holds the clock and gives it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "com/larkvale/MipoSDK.h"
#include "engine/anim/Clock.h"
#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/GameMain.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/GameQuitLayer.h"
#include "native/DesktopHost.h"
#include "support/GameFixture.h"

namespace mipo::test {
namespace {

namespace fs = std::filesystem;

// Boots the game to its title and joins it to a real desktop host whose quit request only raises a
// counter, so a test can see the answer without the process ending. The fixture owns the host;
// MipoSDK is handed a plain pointer to it.
class QuitQuestionTest : public GameFixture {
protected:
    void SetUp() override {
        // The main animator is shared by the whole process, so a scale of 0 from an earlier test
        // would still hold here.
        engine::mainAnimator().setTimeScale(1);
        GameFixture::SetUp();
        bootToTitle();
        std::string tmpl = (fs::temp_directory_path() / "mipo-quit-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl names the real folder only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        stateDir = tmpl;
        // The desktop part as in a window, quitting into a counter.
        native::DesktopHost::Desktop d;
        d.hasDisplay = [] { return true; };
        d.toggleQuitQuestion = GameQuitLayer::toggle;
        d.requestQuit = [this] { ++quits; };
        host = std::make_unique<native::DesktopHost>(app->dataDir(), d, stateDir / "native.log");
        MipoSDK::setHost(host.get());
        MipoSDKConfig::onInit();
    }
    void TearDown() override {
        // The app goes before the host, so the host is still there while the app shuts down.
        app.reset();
        host.reset();
        engine::mainAnimator().setTimeScale(1);
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(stateDir, ec);
    }

    // Press and release are both sent before the one frame runs, so callers see the result of a
    // whole keystroke.
    void key(int code) {
        app->engine().dispatchKey(engine::EventType::KEY_DOWN, code);
        app->engine().dispatchKey(engine::EventType::KEY_UP, code);
        frames(1);
    }
    void escape() { key(GameMain::BACK_KEY); }
    // A failed ASSERT returns from this helper only; the calling test goes on to its next line.
    void press(const std::string& name) {
        auto q = GameQuitLayer::current();
        ASSERT_NE(q, nullptr);
        auto b = findAs<engine::Button>(q.get(), name);
        ASSERT_NE(b, nullptr) << name;
        b->dispatchEventWith(engine::EventType::BUTTON_PRESSED, true, name);
        frames(1);
    }
    // Counts the layers under the root instead of asking current(), so a second question on top of
    // the first would show.
    int questions() const {
        int n = 0;
        for (const auto& c : Game::root()->children()) n += dynamic_cast<GameQuitLayer*>(c.get()) != nullptr;
        return n;
    }
    static double timeScale() { return engine::mainAnimator().timeScale(); }

    fs::path stateDir;
    std::unique_ptr<native::DesktopHost> host;
    int quits = 0;
};

TEST_F(QuitQuestionTest, EscapeAsksAndEscapeAgainCancels) {
    escape();
    auto q = GameQuitLayer::current();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(seen("layer GameQuitLayer"));
    auto content = findAs<engine::TextField>(q.get(), "content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), "确定要退出游戏吗？");
    for (const char* b : {"quit", "cancel"}) EXPECT_NE(findAs<engine::Button>(q.get(), b), nullptr) << b;
    // Only the single frame inside key() has run since Escape, so a dimming that faded in would
    // still fall short here.
    EXPECT_EQ(findByName(q.get(), "q")->alpha(), ModalLayer::DIM) << "it stands at once";
    EXPECT_EQ(timeScale(), 0) << "the game waits while the question is up";

    escape();
    EXPECT_EQ(GameQuitLayer::current(), nullptr);
    EXPECT_EQ(questions(), 0) << "Escape takes it down, it does not ask twice";
    EXPECT_TRUE(seen("removed GameQuitLayer"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(QuitQuestionTest, ButtonsAndEnterAnswer) {
    struct Case {
        const char* answer;  // a button, or "enter"
        int quits;
    };
    // The counter runs on across the rows, so the expected totals are 0 after cancel, 1 after quit
    // and 2 after Enter.
    int expected = 0;
    for (const Case& c : {Case{"cancel", 0}, Case{"quit", 1}, Case{"enter", 1}}) {
        SCOPED_TRACE(c.answer);
        escape();
        ASSERT_EQ(questions(), 1);
        if (std::string(c.answer) == "enter") key(GameQuitLayer::ENTER_KEY);
        else press(c.answer);
        expected += c.quits;
        EXPECT_EQ(quits, expected);
        EXPECT_EQ(questions(), 0);
        EXPECT_EQ(timeScale(), 1);
    }
    key(GameQuitLayer::ENTER_KEY);  // Enter without a question does nothing
    EXPECT_EQ(quits, expected);
}

TEST_F(QuitQuestionTest, GivesBackTheClockItFound) {
    // The layer sets the scale to 0 itself, so this case tells restoring the earlier value from
    // simply setting 1.
    engine::mainAnimator().setTimeScale(0);  // as under the pause layer
    escape();
    ASSERT_EQ(questions(), 1);
    press("cancel");
    EXPECT_EQ(timeScale(), 0) << "a paused game stays paused";

    engine::mainAnimator().setTimeScale(1);
    escape();
    ASSERT_EQ(questions(), 1);
    // No answer is given here: removal alone must give the clock back and clear current().
    Game::removeAll();  // taken away by a screen change
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(GameQuitLayer::current(), nullptr);
}

}  // namespace
}  // namespace mipo::test
