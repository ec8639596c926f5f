// The log line and its forwarding, the guarded call, the error panel and the
// developer test scene shortcut.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "com/larkvale/MipoSDK.h"
#include "debug/Debug.h"
#include "debug/Try.h"
#include "engine/core/EventLog.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/DebugMessage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "log.h"
#include "support/GameFixture.h"
#include "support/ScriptedHost.h"

namespace mipo::test {
namespace {

// Plain fixture with no game running: the tests that log create the SDK themselves, after the host
// is in place.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event log is one shared instance, so a sink set elsewhere would otherwise carry over
        // into these tests.
        engine::EventLog::instance().setSink(nullptr);
        MipoSDK::setHost(&host);
    }
    // Runs before the host member is destroyed, so the SDK shuts down while the address it was
    // given is still valid.
    void TearDown() override { MipoSDK::shutdown(); }
    ScriptedHost host;
};

TEST_F(DiagnosticsTest, LogJoinsValuesWithTrailingBlanksAndForwardsTheLine) {
    auto sdk = MipoSDK::create();
    testing::internal::CaptureStderr();
    log("a", 1);
    log("x", 2.5, true, std::string("y"));
    // Every value is followed by a blank, the last one too, so "a" and 1 give "a 1 " and then the
    // line break.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a 1 \nx 2.5 true y \n");
    auto sent = host.callsOf("sendLog");
    ASSERT_EQ(sent.size(), 2u);
    // The native part gets the whole line as one string argument, trailing blank kept but without
    // the line break.
    EXPECT_EQ(sent[0].args, std::vector<nlohmann::json>{"a 1 "});
    EXPECT_EQ(sent[1].args, std::vector<nlohmann::json>{"x 2.5 true y "});
}

TEST_F(DiagnosticsTest, LogWorksWithoutOrAgainstAFailingNativePart) {
    // First round has no host at all, second a host that throws; the console line must come out
    // the same in both.
    for (bool missing : {true, false}) {
        MipoSDK::setHost(missing ? nullptr : &host);
        host.throwing = !missing;
        auto sdk = MipoSDK::create();
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(log("still", "here"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "still here \n");
    }
}

TEST_F(DiagnosticsTest, TryLeavesOnlyItsConsoleLine) {
    auto sdk = MipoSDK::create();
    int ran = 0;
    testing::internal::CaptureStderr();
    Try::doFunc("show ad", [&] {
        ++ran;
        throw std::runtime_error("boom");
    });
    // An int is not a std::exception, so a handler for that type alone would let it escape.
    Try::doFunc("odd", [] { throw 42; });
    Try::doFunc("fine", [&] { ++ran; });
    Try::doFunc("empty", nullptr);
    // Only the two calls that threw leave a line; the one that succeeds and the empty function
    // print nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "尝试调用show ad\n尝试调用odd\n");
    // Counted once before the throw in "show ad" and once in "fine".
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(host.callsOf("sendLog").empty());  // the console only, not the log
}

TEST(DebugMessageText, ErrorsAreShownByNameIdAndTrace) {
    EXPECT_EQ(DebugMessage::errorText({"TypeError", 1009, "at GameStart/build()"}),
              "TypeError_ErrorID:1009\nat GameStart/build()");
    // The exception's message lands in stackTrace, and its readable type name becomes the name.
    auto e = DebugMessage::fromException(std::make_exception_ptr(std::out_of_range("index 9")));
    EXPECT_EQ(e.name, "std::out_of_range");
    EXPECT_EQ(e.stackTrace, "index 9");
    // A thrown int carries no message, so a fixed text stands in.
    EXPECT_EQ(DebugMessage::fromException(std::make_exception_ptr(7)).stackTrace, "unknown error");

    DebugMessage m;
    // A bare string becomes the trace under the default name "Error" and id 0; each later onData
    // replaces the text.
    m.onData({std::string("no art")});
    EXPECT_EQ(m.text(), "Error_ErrorID:0\nno art");
    m.onData({std::make_exception_ptr(std::logic_error("bad"))});
    EXPECT_EQ(m.text(), "std::logic_error_ErrorID:0\nbad");
    m.onData({DebugMessage::Error{"RangeError", 2006, "trace"}});
    EXPECT_EQ(m.text(), "RangeError_ErrorID:2006\ntrace");
}

class DiagnosticsGameTest : public GameFixture {};

TEST_F(DiagnosticsGameTest, ErrorPanelCoversTheStage) {
    bootToTitle();
    Data err{DebugMessage::Error{"TypeError", 1009, "at GameStart/build()"}};
    Game::pushClass(screenByName("DebugMessage"), &err);
    frames(1);
    auto* root = Game::root();
    // The last child is drawn topmost.
    auto panel = root->childAt(root->numChildren() - 1);
    ASSERT_NE(dynamic_cast<DebugMessage*>(panel.get()), nullptr);  // on top of everything
    auto txt = findAs<engine::TextField>(panel.get(), "txt");
    ASSERT_NE(txt, nullptr);
    // On the panel a heading line precedes the text that errorText builds.
    EXPECT_EQ(txt->text(), "[游戏onFrame遇到了异常]\nTypeError_ErrorID:1009\nat GameStart/build()");
    auto& stage = Game::stage();
    EXPECT_EQ(txt->boxWidth(), stage.stageWidth() - 10);
    EXPECT_EQ(txt->boxHeight(), stage.stageHeight() - 10);
    EXPECT_EQ(txt->y(), 32);
    EXPECT_EQ(txt->format().size, 12);
    EXPECT_EQ(txt->format().hAlign, engine::HAlign::Left);
    EXPECT_EQ(txt->format().vAlign, engine::VAlign::Top);
    EXPECT_TRUE(seen("layer DebugMessage"));
}

TEST_F(DiagnosticsGameTest, DebugStartsTheTestScene) {
    bootToTitle();
    Debug::startGame();
    // Read without running a frame, so the level class must be set within the call itself.
    EXPECT_EQ(Game::readString("currentLevelClass"), "GameSceneTest");
}

}  // namespace
}  // namespace mipo::test
