// The services policy: guarded requests, remote values, share texts, and
// what video, share and recommendation events do to the saved state.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CONFIG.h"
#include "com/larkvale/MipoSDK.h"
#include "engine/core/EventLog.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "game/utils/MipoSDKConfig.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"
#include "support/ScriptedHost.h"

namespace mipo::test {
namespace {

// ---------------------------------------------------------------- without the application

class ServicesGuardTest : public ::testing::Test {
protected:
    // The host has to be in place before a test calls onInit, which sends its first requests at
    // once.
    void SetUp() override {
        engine::EventLog::instance().setSink(nullptr);  // no application here
        MipoSDK::setHost(&host);
    }
    // Both parts are used through static functions, so what they hold would carry over into the
    // next test. MipoSDK was also given the address of the host, which dies with the fixture, so
    // the shutdown has to come before that.
    void TearDown() override {
        MipoSDKConfig::shutdown();
        MipoSDK::shutdown();
    }
    // Stands in for the platform side: it records the calls it gets, replies from its answers, and
    // fails its calls while throwing is set.
    ScriptedHost host;
};

// A second start repeats both requests but must not open another context, so opened stays at one
// entry.
TEST_F(ServicesGuardTest, StartSendsInitAndHideVideoButton) {
    MipoSDKConfig::onInit();
    MipoSDKConfig::onInit();
    EXPECT_EQ(host.lines(), (std::vector<std::string>{"init", "hideVideoButton false", "init", "hideVideoButton false"}));
    EXPECT_EQ(host.opened.size(), 1u);
    // The first start logs before the context is open; the second reaches it.
    ASSERT_EQ(host.callsOf("sendLog").size(), 1u);
    EXPECT_EQ(host.callsOf("sendLog")[0].args[0], "初始化 ");
}

// While the host throws, each guarded request must catch the error, write its own label to stderr
// and leave the caller a usable result.
TEST_F(ServicesGuardTest, AFailingNativePartIsSwallowedUnderEachLabel) {
    // Set before onInit, so that the start itself fails too; the later requests then run on
    // services whose init was refused.
    host.throwing = true;
    // Google Test allows one stderr capture at a time, so each one must be fetched before the next
    // begins.
    testing::internal::CaptureStderr();
    MipoSDKConfig::onInit();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("尝试调用SDK Init\n"), std::string::npos);

    // Pairs a request with the label its guard prints. Two of the requests return something, and
    // their fallback is checked inside the lambda: no value for an online string, and true for
    // review mode.
    const std::vector<std::pair<std::function<void()>, std::string>> table = {
        {[] { MipoSDKConfig::showAd(); }, "show ad"},
        {[] { MipoSDKConfig::showVideo(); }, "show video"},
        {[] { EXPECT_EQ(MipoSDKConfig::getOnlineString("open_share", "false"), std::nullopt); }, "get online string"},
        {[] { EXPECT_TRUE(MipoSDKConfig::getReview()); }, "get review"},
        {[] { MipoSDKConfig::share("mipo"); }, "share"},
        {[] { MipoSDKConfig::openMoreGames(); }, "open more games"},
        {[] { MipoSDKConfig::feedback(); }, "feedback"},
        {[] { MipoSDKConfig::openRaiders("file:///android_asset/Raiders/1.html"); }, "openRaiders"},
        {[] { MipoSDKConfig::gameWin("GameSceneTheGirl"); }, "game win"},
        {[] { MipoSDKConfig::gameOver("GameSceneTheGirl"); }, "game over"},
        {[] { MipoSDKConfig::pause(); }, "game pause"},
        {[] { MipoSDKConfig::showBanner(); }, "show banner"},
    };
    for (const auto& [op, label] : table) {
        testing::internal::CaptureStderr();
        op();
        std::string err = testing::internal::GetCapturedStderr();
        // The fixed words before the label and the line end after it make this a match on the
        // whole label, not on a part of a longer one.
        EXPECT_NE(err.find("尝试调用" + label + "\n"), std::string::npos) << label << ": " << err;
    }
    // Unguarded and self-guarded requests do not let the error out either.
    EXPECT_EQ(MipoSDKConfig::getChannel(), "larkvale");
    // This capture only keeps the test output quiet; its text is thrown away.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(MipoSDKConfig::openApp("k"));
    EXPECT_NO_THROW(MipoSDKConfig::download("u"));
    EXPECT_NO_THROW(MipoSDKConfig::getRecommendData());
    testing::internal::GetCapturedStderr();
}

// The kept answer begins as true, so the host first has to answer false. Only then does a failing
// call show that the last real answer is returned and not the initial one.
TEST_F(ServicesGuardTest, ReviewAnswerIsKeptAndReturnedWhenACallFails) {
    MipoSDKConfig::onInit();
    EXPECT_TRUE(MipoSDKConfig::isReviewKept());
    host.answers["isReview"] = false;
    EXPECT_FALSE(MipoSDKConfig::getReview());
    host.throwing = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MipoSDKConfig::getReview());
    testing::internal::GetCapturedStderr();
    // A shutdown forgets it, so a restarted application starts in review mode.
    MipoSDKConfig::shutdown();
    EXPECT_TRUE(MipoSDKConfig::isReviewKept());
}

// The host is set but onInit is not called. Queries must fall back to their defaults, commands
// must do nothing, and the host must not see a single call.
TEST_F(ServicesGuardTest, WithoutAWrapperRequestsDoNothing) {
    // The services were never started: no wrapper at all.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MipoSDKConfig::getRecommendData(), std::nullopt);
    EXPECT_EQ(MipoSDKConfig::getChannel(), "larkvale");
    EXPECT_EQ(MipoSDKConfig::getOnlineString("isShowLink", "true"), std::nullopt);
    EXPECT_TRUE(MipoSDKConfig::getReview());
    MipoSDKConfig::openApp("k");
    MipoSDKConfig::download("u");
    MipoSDKConfig::showVideo();
    MipoSDKConfig::share("mipo");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ServicesGuardTest, RequestsReachTheirCalls) {
    MipoSDKConfig::onInit();
    // Drops the calls made by the start, so the list below begins with showAd.
    host.calls.clear();
    MipoSDKConfig::showAd();
    MipoSDKConfig::showVideo();
    MipoSDKConfig::openMoreGames();
    MipoSDKConfig::feedback();
    MipoSDKConfig::openRaiders("file:///android_asset/Raiders/7.html");
    MipoSDKConfig::gameWin("GameSceneSwing");
    MipoSDKConfig::gameOver("GameSceneSwing");
    MipoSDKConfig::pause();
    MipoSDKConfig::openApp("proj");
    MipoSDKConfig::download("http://d/x");
    MipoSDKConfig::showBanner();
    MipoSDKConfig::showBanner("Top");
    MipoSDKConfig::showBanner("Left");
    MipoSDKConfig::goComment(true);
    // Twelve lines for fourteen requests: a plain showBanner goes to the bottom and "Top" to the
    // top, while "Left" and goComment add no line. The order must match the order of the requests.
    EXPECT_EQ(host.lines(), (std::vector<std::string>{
                                "showInterstitial", "showVideoAd", "moreGame", "feedback",
                                "openWebPage file:///android_asset/Raiders/7.html", "gameWin GameSceneSwing",
                                "gameOver GameSceneSwing", "pause", "openApp proj", "download http://d/x",
                                "showBanner bottom", "showBanner top"}));
    // Log calls do not appear in lines(), so they are fetched separately.
    auto logs = host.callsOf("sendLog");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().args[0], "我要打开攻略好吗");

    host.answers["getChannel"] = "play";
    EXPECT_EQ(MipoSDKConfig::getChannel(), Channel::PLAY);
}

TEST(ServicesValues, FrequencyAndNumberRules) {
    using O = std::optional<std::string>;
    struct Row {
        O value;
        long long count;
        bool hit;
    };
    // A hit means that the count is a multiple of the number: "3" hits at 0 and 3 but not at 4,
    // and "2.5" hits at 5 but not at 2. Blanks around the number are ignored. Zero, text that is
    // not a number, an empty value and a missing one do not hit, even at count 0.
    const std::vector<Row> rows = {
        {"1", 0, true},   {"1", 7, true},    {"3", 3, true},   {"3", 4, false}, {"3", 0, true},
        {"0", 0, false},  {"0", 5, false},   {"abc", 0, false}, {"", 0, false}, {std::nullopt, 0, false},
        {" 2 ", 4, true}, {"2.5", 5, true},  {"2.5", 2, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MipoSDKConfig::frequencyHit(r.value, r.count), r.hit) << r.value.value_or("<none>") << " " << r.count;

    // Fractions are cut towards zero, so "-2.9" gives -2 and not -3. A value too large for an int,
    // like "1e12", stops at 2147483647. Anything unreadable or missing counts as 0.
    const std::vector<std::pair<O, int>> ints = {{"3", 3},  {"2.9", 2}, {"-2.9", -2}, {"abc", 0},
                                                  {"", 0},  {std::nullopt, 0}, {"1e12", 2147483647}};
    for (const auto& [v, n] : ints) EXPECT_EQ(MipoSDKConfig::toInt(v), n) << v.value_or("<none>");

    // Only the exact lower-case words count. A missing value is neither true nor false, so one
    // check is not the negation of the other.
    EXPECT_TRUE(MipoSDKConfig::isTrue(O("true")));
    EXPECT_FALSE(MipoSDKConfig::isTrue(O("TRUE")));
    EXPECT_FALSE(MipoSDKConfig::isTrue(std::nullopt));
    EXPECT_TRUE(MipoSDKConfig::isFalse(O("false")));
    EXPECT_FALSE(MipoSDKConfig::isFalse(O("0")));
    EXPECT_FALSE(MipoSDKConfig::isFalse(std::nullopt));
}

// ---------------------------------------------------------------- in the running game

class ServicesTest : public GameFixture {
protected:
    void SetUp() override {
        app::Options o;
        // Selects the scripted native part that fake() below relies on.
        o.native = "fake";
        boot(o);
    }
    // Only valid once the application is booted with the "fake" native part; with another one the
    // cast gives null.
    native::FakeHost& fake() { return *dynamic_cast<native::FakeHost*>(app->native()); }
    // Queues an event and runs one frame, so its effects can be checked as soon as this returns.
    void status(const std::string& code, const std::string& level) {
        fake().queueStatus(code, level);
        frames(1);
    }
    int count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so this tests for a
        // prefix; each match adds one. A short prefix such as "toast" therefore counts toasts of
        // whatever text.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    // Every "native ..." line so far.
    std::vector<std::string> nativeLines() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("native ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Although the services are started twice, a single share must be rewarded once. A handler
// registered by both starts would give 5 tips and two toasts.
TEST_F(ServicesTest, BootStartsTheServicesTwiceAndEachEventIsHandledOnce) {
    bootToTitle();
    EXPECT_EQ(count("native init"), 2);
    EXPECT_EQ(count("native hideVideoButton false"), 2);
    ASSERT_NE(MipoSDKConfig::miposdk, nullptr);
    status("share", "success");
    EXPECT_EQ(Game::readInt("tipsCount"), 4);  // 3 when absent, plus exactly one
    EXPECT_EQ(count("toast 分享成功"), 1);
}

TEST_F(ServicesTest, CompletedVideoAddsTheRemoteRewardAndRestoresVolumes) {
    bootToTitle();
    struct Row {
        std::optional<std::string> answer;  // "video_reward"; none: unscripted (the fake answers "")
        int added;
    };
    // The number is cut to a whole one, so "2.9" adds 2. A missing or empty answer gives the
    // default of 3, but "abc" reads as 0 and adds nothing. With 10 tips in store, "-20" takes away
    // just 10, since the count stops at zero.
    const std::vector<Row> rows = {{std::nullopt, 3}, {"2", 2}, {"2.9", 2}, {"", 3}, {"abc", 0}, {"-20", -10}};
    for (const auto& r : rows) {
        // An answer stays set for the rows after it, so the row without one has to come first.
        if (r.answer) fake().setAnswer("getOnlineString:video_reward", *r.answer);
        Game::save("tipsCount", 10);
        // Two different volumes, so that restoring them the wrong way round would show.
        Game::setBGVolume(0.5);
        Game::setEffectVolume(0.25);
        status("showVideoAd", "start");
        EXPECT_EQ(Game::getBGVolume(), 0);
        EXPECT_EQ(Game::getEffectVolume(), 0);
        status("showVideoAd", "success");
        EXPECT_EQ(Game::readInt("tipsCount"), 10 + r.added) << r.answer.value_or("<default>");
        EXPECT_EQ(Game::getBGVolume(), 0.5);
        EXPECT_EQ(Game::getEffectVolume(), 0.25);
    }
    EXPECT_EQ(count("toast"), 0);
}

// The music is already off here and must still be off afterwards: what comes back is the player's
// own setting, not full volume. The tips stay at 5, as a broken-off video earns nothing.
TEST_F(ServicesTest, BrokenOffVideoTellsThePlayerAndRestoresVolumes) {
    bootToTitle();
    Game::setBGVolume(0);
    Game::setEffectVolume(1);
    Game::save("tipsCount", 5);
    status("showVideoAd", "start");
    status("showVideoAd", "error");
    EXPECT_EQ(count("toast 未完整观看视频"), 1);
    EXPECT_EQ(Game::getBGVolume(), 0);
    EXPECT_EQ(Game::getEffectVolume(), 1);
    EXPECT_EQ(Game::readInt("tipsCount"), 5);
}

// An outcome may restore the volumes only once for each start. The first pair runs through
// normally, so that old saved volumes exist which a stray outcome could wrongly bring back.
TEST_F(ServicesTest, VideoOutcomesWithoutAStartLeaveTheVolumes) {
    bootToTitle();
    Game::setBGVolume(1);
    Game::setEffectVolume(1);
    status("showVideoAd", "start");
    status("showVideoAd", "success");
    // The player changes the settings; a stray outcome must not undo that.
    Game::setBGVolume(0);
    status("showVideoAd", "success");
    EXPECT_EQ(Game::getBGVolume(), 0);
    EXPECT_EQ(Game::getEffectVolume(), 1);

    // A repeated start keeps the volumes of the first, not the muted ones.
    Game::setBGVolume(0.75);
    status("showVideoAd", "start");
    status("showVideoAd", "start");
    status("showVideoAd", "success");
    EXPECT_EQ(Game::getBGVolume(), 0.75);
    EXPECT_EQ(Game::getEffectVolume(), 1);
}

// Nothing may be written on a failure, so the tips entry still does not exist, rather than holding
// the default of 3.
TEST_F(ServicesTest, FailedShareShowsItsToastOnly) {
    bootToTitle();
    status("share", "");
    EXPECT_EQ(count("toast 分享失败"), 1);
    EXPECT_EQ(Game::read("tipsCount"), nullptr);
}

TEST_F(ServicesTest, ShareTextsFollowTheShareState) {
    bootToTitle();
    // The end shared by the expected lines: icon, address and package. It begins with a blank,
    // which follows the title even when the title is empty.
    const std::string tail = std::string(" ") + CONFIG::SHARE_ICON_URL + " " + CONFIG::SHARE_URL + " " + CONFIG::PKG;
    // Clears the log first, so the result holds only the share lines of this one call. It also
    // checks that the extendsFunc request goes out first, which must happen even when no share
    // follows.
    auto shareOf = [&](const std::string& state) {
        lines.clear();
        MipoSDKConfig::share(state);
        auto n = nativeLines();
        std::vector<std::string> shares;
        for (const auto& l : n)
            if (l.rfind("native share", 0) == 0) shares.push_back(l);
        EXPECT_FALSE(n.empty());
        if (!n.empty()) {
            EXPECT_EQ(n.front(), "native extendsFunc com.larkvale.libfbshare.SDKFBShare fbShare");
        }
        return shares;
    };

    EXPECT_EQ(shareOf("mipo"), std::vector<std::string>{std::string("native share ") + CONFIG::SHARE_CONTENT + " " +
                                                         CONFIG::SHARE_TITLE + tail});
    // An unknown state still shares, with empty content and title, which leaves the run of blanks
    // in the expected line.
    EXPECT_EQ(shareOf("nonsense"), std::vector<std::string>{"native share  " + tail});

    // "win" and "help" need a running level.
    testing::internal::CaptureStderr();
    // Without a level the texts cannot be looked up, so the guard reports the failure under
    // "share" and no share is sent.
    EXPECT_TRUE(shareOf("win").empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("尝试调用share"), std::string::npos);

    // The game gets a raw pointer, so this object must live until the current level is set back to
    // null below.
    auto level = std::make_shared<LevelRef>("GameSceneFallInLove", std::vector<std::string>{});
    Game::setCurrentLevel(level.get());
    auto winText = Game::getLevelData("GameSceneFallInLove", "winShowOff").value_or("");
    auto helpText = Game::getLevelData("GameSceneFallInLove", "help").value_or("");
    // If the text were empty, the lines expected below would look the same as for an unknown state
    // and prove nothing.
    ASSERT_FALSE(winText.empty());
    EXPECT_EQ(shareOf("win"), std::vector<std::string>{"native share " + winText + " " + tail});
    EXPECT_EQ(shareOf("help"), std::vector<std::string>{"native share " + helpText + " " + tail});
    Game::setCurrentLevel(nullptr);

    // Remote values replace content, title and address; the icon and the package still come from
    // CONFIG.
    fake().setAnswer("getOnlineString:shareContext", "C");
    fake().setAnswer("getOnlineString:shareTitle", "T");
    fake().setAnswer("getOnlineString:sharePath", "P");
    EXPECT_EQ(shareOf("mipo"), std::vector<std::string>{std::string("native share C T ") + CONFIG::SHARE_ICON_URL +
                                                         " P " + CONFIG::PKG});
}

// Keeping the list takes both a pushing remote switch and a review answer of false. When either
// fails, a new event also empties the list kept before, which then reads as "" and not as no
// value.
TEST_F(ServicesTest, RecommendationListIsKeptOnlyWhenPushedOutsideReview) {
    const std::string list = R"({"data":[{"icon":"http://x/a.png","state":1}]})";
    fake().setAnswer("getOnlineString:isPushGames", "true");
    // Before any screen asked for review mode, the kept answer is still true.
    status("recommends", list);
    EXPECT_EQ(MipoSDKConfig::getRecommendData(), std::optional<std::string>(""));

    bootToTitle();  // the title asks; the fake answers "not in review"
    EXPECT_FALSE(MipoSDKConfig::isReviewKept());
    status("recommends", list);
    EXPECT_EQ(MipoSDKConfig::getRecommendData(), std::optional<std::string>(list));

    fake().setAnswer("getOnlineString:isPushGames", "");  // default "false"
    status("recommends", list);
    EXPECT_EQ(MipoSDKConfig::getRecommendData(), std::optional<std::string>(""));

    fake().setAnswer("getOnlineString:isPushGames", "true");
    fake().setAnswer("isReview", true);
    // The event goes by the kept review answer, so changing what the fake replies has no effect
    // until something asks again.
    EXPECT_TRUE(MipoSDKConfig::getReview());
    status("recommends", list);
    EXPECT_EQ(MipoSDKConfig::getRecommendData(), std::optional<std::string>(""));
}

TEST_F(ServicesTest, RebootStartsWithCleanServiceState) {
    bootToTitle();
    EXPECT_FALSE(MipoSDKConfig::isReviewKept());
    app->reboot();
    // Checked before the title screen comes up, since the title asks for review mode and would
    // overwrite the kept answer.
    EXPECT_TRUE(MipoSDKConfig::isReviewKept());
    EXPECT_TRUE(until("screen GameStart", 20));
    status("share", "success");
    // Exactly one toast shows that the handlers from before the reboot are gone and were not added
    // to.
    EXPECT_EQ(count("toast 分享成功"), 1);
}

// Does not override SetUp, so the game boots with the options of the fixture instead of the fake
// native part.
class ServicesNoneTest : public GameFixture {};

TEST_F(ServicesNoneTest, WithoutTheNativePartTheGameRunsQuietly) {
    bootToTitle();
    EXPECT_TRUE(MipoSDKConfig::getReview());
    EXPECT_EQ(MipoSDKConfig::getChannel(), "larkvale");
    EXPECT_EQ(MipoSDKConfig::getOnlineString("open_share", "false"), std::nullopt);
    MipoSDKConfig::showVideo();
    MipoSDKConfig::share("mipo");
    MipoSDKConfig::showAd();
    // Gives events that are handled on a later frame time to show up before the log is searched.
    frames(60);
    // Looks at the whole log since boot: a line beginning with "toast" or "native" would mean that
    // a request did not stay quiet.
    for (const auto& l : lines) {
        EXPECT_NE(l.rfind("toast", 0), 0u) << l;
        EXPECT_NE(l.rfind("native", 0), 0u) << l;
    }
}

}  // namespace
}  // namespace mipo::test
