// The curtain in front of every screen change, and the toast.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/DebugMessage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/GameStart.h"
#include "game/utils/GameLoadingEffect.h"
#include "game/utils/GameTips.h"
#include "game/view/GameSelect.h"
#include "support/GameFixture.h"

namespace mipo::test {
namespace {

// Boots the game to its title and steps it by frames, checking the curtain and the toast through
// their state, their place among the root's children and the log lines they leave. Nothing moves
// between calls to frames(), so a count of frames stands for time at 60 a second. The curtain
// tests share one curtain taken from Game and start from its resting state, which is why SetUp and
// some tests end with settle(). Toast tests look the toast up again after it may have gone, since
// it is removed when it ends.
class CurtainTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        cloud = Game::cloud();
        ASSERT_NE(cloud, nullptr);
        // The skip returns from SetUp before settle() and keeps the test body from running.
        if (!findByName(cloud, "loadTxt")) GTEST_SKIP() << "the shared art has no curtain (mc_loading)";
        settle();
    }
    // Runs frames until the curtain has stopped moving (at most 3 s).
    void settle() {
        // The curtain takes touches only while it moves, so touchable() tells when it has come to
        // rest.
        for (int i = 0; i < 180 && cloud->touchable(); ++i) frames(1);
    }
    // rfind at position 0 is a starts-with test, so the prefix "screen" counts every screen
    // whatever its name.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string progressText() {
        auto t = findAs<engine::TextField>(cloud, "txt");
        // Keeps a missing text field apart from one whose text is empty.
        return t ? t->text() : "<none>";
    }
    // Borrowed from Game and never deleted here.
    GameLoadingEffect* cloud = nullptr;
};

TEST_F(CurtainTest, BootLeavesTheTitleRevealedAndTouchable) {
    EXPECT_FALSE(cloud->isOpen());
    EXPECT_FALSE(cloud->touchable());
    EXPECT_EQ(count("screen GameStart"), 1);
    // The curtain is the root's topmost child after the switch.
    auto* root = Game::root();
    EXPECT_EQ(root->childAt(root->numChildren() - 1).get(), cloud);
}

TEST_F(CurtainTest, ASwitchCoversFirstAndBuildsTheScreenBehindIt) {
    // The boot has already logged "screen GameStart"; left in place, it would spoil the counts
    // below.
    lines.clear();
    Game::startClass<GameStart>();
    EXPECT_TRUE(cloud->isOpen());
    EXPECT_TRUE(cloud->touchable());
    EXPECT_EQ(progressText(), "加载中");
    frames(2);
    EXPECT_EQ(count("screen"), 0);  // not before the cover has closed
    ASSERT_TRUE(until("screen GameStart", 3));
    // The new screen starts the draw-back at once; touches are blocked until it ends.
    EXPECT_FALSE(cloud->isOpen());
    settle();
    EXPECT_FALSE(cloud->touchable());
    EXPECT_EQ(count("screen GameStart"), 1);
}

TEST_F(CurtainTest, TwoQuickSwitchesBuildOnlyTheSecond) {
    lines.clear();
    Game::startClass<GameStart>();
    frames(3);
    Game::startClass<DebugMessage>();
    ASSERT_TRUE(until("screen DebugMessage", 3));
    settle();
    // Counts screens of any name, which shows that GameStart was never built, not merely replaced.
    EXPECT_EQ(count("screen"), 1);
    EXPECT_EQ(Game::lastScreen(), "DebugMessage");
}

TEST_F(CurtainTest, ASecondResetReplacesTheFirstAction) {
    int first = 0, second = 0;
    cloud->reset([&] { ++first; });
    frames(3);
    cloud->reset([&] { ++second; });
    // Two seconds, enough for the cover to finish and run its action.
    frames(120);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(cloud->isOpen());       // covered
    EXPECT_FALSE(cloud->touchable());  // and no longer blocking
    cloud->close();
    settle();
}

TEST_F(CurtainTest, CloseWhileRevealedOnlyRemembersItsAction) {
    int closed = 0;
    cloud->close([&] { ++closed; });
    EXPECT_FALSE(cloud->touchable());
    frames(60);
    EXPECT_EQ(closed, 0);
    // It runs when the next segment ends.
    cloud->reset(nullptr);
    frames(120);
    // The reset carried no action of its own, so the one remembered from close() was kept and ran
    // when the covering ended.
    EXPECT_EQ(closed, 1);
    cloud->close();
    settle();
}

TEST_F(CurtainTest, CloseDuringCoveringRunsTheResetActionWhenTheRevealEnds) {
    int covered = 0;
    cloud->reset([&] { ++covered; });
    frames(2);
    // Given no action, close() leaves the one from reset() pending, and it moves from the end of
    // the covering to the end of the reveal.
    cloud->close();
    // The state flips as soon as close() is called, well before the movement ends.
    EXPECT_FALSE(cloud->isOpen());
    EXPECT_EQ(covered, 0);
    settle();
    EXPECT_EQ(covered, 1);
}

TEST_F(CurtainTest, ProgressShowsWholePercentages) {
    lines.clear();
    // Fractions are cut off, not rounded: 0.375 is 37.5 and shows 37, and 0.999 shows 99, so 100%
    // appears only at 1.
    for (auto [num, text] : std::vector<std::pair<double, std::string>>{{0, "0%"}, {0.375, "37%"}, {0.999, "99%"}, {1, "100%"}}) {
        cloud->pro(num);
        EXPECT_EQ(progressText(), text);
    }
    EXPECT_EQ(count("progress 37"), 1);
    EXPECT_EQ(count("progress 100"), 1);
}

TEST_F(CurtainTest, ALayerDoesNotMoveTheCurtain) {
    Data err{std::string("x")};
    Game::pushClass(screenByName("DebugMessage"), &err);
    // Half a second, so that a curtain set off by the new layer would have been noticed.
    frames(30);
    EXPECT_FALSE(cloud->isOpen());
    EXPECT_FALSE(cloud->touchable());
}

// ---------------------------------------------------------------- toast

class ToastTest : public GameFixture {
protected:
    // Searches only the root's direct children. The pointer is borrowed and must not be used once
    // the toast has been removed.
    GameTips* toast() {
        auto* root = Game::root();
        for (int i = 0; i < root->numChildren(); ++i)
            if (auto* t = dynamic_cast<GameTips*>(root->childAt(i).get())) return t;
        return nullptr;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(ToastTest, OneToastAtATimeRisingAndFading) {
    bootToTitle();
    Game::showMessage("金币已不足");
    // Sent while the first toast is up, so it is discarded and not queued; the counts at the end
    // confirm it.
    Game::showMessage("dropped");
    frames(1);
    auto* t = toast();
    ASSERT_NE(t, nullptr);
    auto& stage = Game::stage();
    EXPECT_NEAR(t->x() + t->width() / 2, stage.stageWidth() / 2, 1);
    EXPECT_FALSE(t->touchable());
    EXPECT_LT(t->alpha(), 0.2);
    frames(30);  // faded in
    EXPECT_EQ(t->alpha(), 1);
    EXPECT_EQ(t->y(), stage.stageHeight() - 130);
    // Together 91 frames since the toast began, about 1.52 s.
    frames(60);  // 1.5 s: starts rising
    Game::showMessage("still dropped");
    frames(60);
    EXPECT_LT(t->y(), stage.stageHeight() - 130);
    // Now 161 frames, about 2.68 s. The toast is removed around here, so t is not used again.
    frames(10);  // past 2.5 s
    EXPECT_EQ(toast(), nullptr);
    EXPECT_EQ(count("toast 金币已不足"), 1);
    EXPECT_EQ(count("toast dropped"), 0);
    EXPECT_EQ(count("toast still dropped"), 0);

    Game::showMessage("later");
    frames(1);
    EXPECT_EQ(count("toast later"), 1);
    ASSERT_NE(toast(), nullptr);
    // A new toast starts from the base height, not from where the last one had risen to.
    EXPECT_EQ(toast()->y(), stage.stageHeight() - 130);
}

TEST_F(ToastTest, AToastCutOffByAScreenSwitchLeavesTheNextOneWorking) {
    bootToTitle();
    Game::showMessage("first");
    frames(10);
    lines.clear();
    Game::startClass<GameStart>();
    ASSERT_TRUE(until("screen GameStart", 3));
    frames(2);
    EXPECT_EQ(toast(), nullptr);  // removed with everything else
    Game::showMessage("second");
    frames(30);
    auto* t = toast();
    ASSERT_NE(t, nullptr);
    // A toast cut off by the switch must not leave the one-at-a-time rule blocking later messages.
    EXPECT_EQ(count("toast second"), 1);
    EXPECT_GT(t->numChildren(), 0);
    EXPECT_EQ(t->alpha(), 1);
    // With the 30 frames above this makes 3 s, beyond the toast's 2.5 s.
    frames(150);
    EXPECT_EQ(toast(), nullptr);  // and it goes away by itself
    Game::showMessage("third");
    EXPECT_EQ(count("toast third"), 1);
}


// The plate fits its text (never narrower than a short message needs, never
// wider than the stage), and the toast stays above everything added after
// it: layers, and the select screen with its page dots.
TEST_F(ToastTest, TheToastFitsItsTextAndStaysOnTop) {
    bootToTitle();
    auto& stage = Game::stage();
    struct Case {
        std::string message;
        double minWidth, maxWidth;
    };
    const std::string longText(200, 'w');
    // Equal bounds pin a width to within 1: "ok" gets the 360 minimum and 200 letters are held to
    // the stage width less 20, while the middle text must land between its two limits.
    for (const Case& c : {Case{"ok", 360, 360}, Case{"未完整观看视频未完整观看视频未完整观看视频", 400, 1000},
                          Case{longText, stage.stageWidth() - 20, stage.stageWidth() - 20}}) {
        SCOPED_TRACE(c.message.substr(0, 20));
        // Over 3 s, so the previous case's toast has ended; otherwise the next message would be
        // dropped.
        frames(200);
        Game::showMessage(c.message);
        frames(1);
        auto* t = toast();
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->width(), c.minWidth - 1);
        EXPECT_LE(t->width(), c.maxWidth + 1);
        EXPECT_GE(t->x(), 0);
    }

    // The switch also clears away the last case's toast, which leaves room for the next message.
    Game::startClass<GameSelect>();
    ASSERT_TRUE(until("screen GameSelect", 5));
    frames(60);
    Game::showMessage("on the select screen");
    frames(1);
    Data err{std::string("x")};
    Game::pushClass(screenByName("DebugMessage"), &err);  // a layer added after the toast
    frames(2);
    auto* t = toast();
    ASSERT_NE(t, nullptr);
    auto* root = Game::root();
    // The last child is drawn on top, so the toast must have moved above a layer that was added
    // after it.
    EXPECT_EQ(root->childIndex(t), root->numChildren() - 1);
    auto dots = findByName(root, "stars");
    ASSERT_NE(dots, nullptr);
    EXPECT_LT(root->childIndex(dots->parent()), root->childIndex(t)) << "the page dots are drawn below the toast";
}

}  // namespace
}  // namespace mipo::test
