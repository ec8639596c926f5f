// The services wrapper: calls by name with their arguments, result
// conversion, fallbacks without a native part, and status events.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/larkvale/MipoSDK.h"
#include "engine/core/EventLog.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"
#include "support/ScriptedHost.h"

namespace mipo::test {
namespace {

// Runs MipoSDK against a scripted host that records the calls it receives and plays back prepared
// answers and status events. Each test creates the wrapper, works it, and then compares either the
// calls the host recorded or the events a Recorder collected. The host is installed through a
// static call, so it is shared state that SetUp must set before create() and TearDown must shut
// down. Status events travel the other way: they are queued on the host and reach listeners only
// when delivered. The sound case boots a whole application instead, because its effect is on the
// mixer.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EventLog::instance().setSink(nullptr);  // no application here
        MipoSDK::setHost(&host);
    }
    // Runs before the fixture's members are destroyed, so the wrapper shuts down while the host it
    // points to still exists.
    void TearDown() override { MipoSDK::shutdown(); }

    ScriptedHost host;
};

// Collects each event it hears as one string. Its listeners capture this, so a Recorder must stay
// in place and alive for as long as events are being delivered.
struct Recorder {
    explicit Recorder(MipoSDK& sdk) {
        // "strange" is listened for because an "ad" status uses its level as the event type;
        // without a listener such an event would leave no trace in seen.
        for (const char* t : {MipoSDKEvent::VIDEO_START, MipoSDKEvent::VIDEO_REWARD, MipoSDKEvent::VIDEO_ERROR,
                              MipoSDKEvent::SHARE_SUCCESS, MipoSDKEvent::SHARE_ERROR, MipoSDKEvent::RECOMMENDS,
                              MipoSDKEvent::AD_SHOW, MipoSDKEvent::AD_CLOSE, MipoSDKEvent::AD_ERROR, "strange"})
            sdk.addEventListener(t, [this](engine::Event& e) {
                // The cast relies on each of the listened types being sent as a MipoSDKEvent. The
                // bar stays even without data, so a plain share success reads "share_success|".
                seen.push_back(e.type() + "|" + static_cast<MipoSDKEvent&>(e).targetData);
            });
    }
    std::vector<std::string> seen;
};

TEST_F(BridgeTest, EveryOperationSendsItsCallWithItsArguments) {
    auto sdk = MipoSDK::create();
    ASSERT_TRUE(MipoSDK::hasContext());
    ASSERT_EQ(host.opened, std::vector<std::string>{"com.larkvale.ane.MipoSDKAne"});

    // The four-argument share expects a trailing space because the missing package still goes out
    // as an empty fifth argument. The fallback given to getOnlineString is not sent: only the key
    // appears in the expected line.
    const std::vector<std::pair<std::function<void()>, std::string>> table = {
        {[&] { sdk->init(); }, "init"},
        {[&] { sdk->setVideoButtonUse(false); }, "hideVideoButton false"},
        {[&] { sdk->showAd(); }, "showInterstitial"},
        {[&] { sdk->showVideoAd(); }, "showVideoAd"},
        {[&] { sdk->moreGame(); }, "moreGame"},
        {[&] { sdk->feedback(); }, "feedback"},
        {[&] { sdk->review(); }, "review"},
        {[&] { sdk->review(true); }, "reviewFromTips"},
        {[&] { sdk->concern(); }, "concern"},
        {[&] { sdk->share("body", "title", "pic", "link", "pkg"); }, "share body title pic link pkg"},
        {[&] { sdk->share("b", "t", "p", "l"); }, "share b t p l "},
        {[&] { sdk->getOnlineString("open_share", "false"); }, "getOnlineString open_share"},
        {[&] { sdk->isReview(); }, "isReview"},
        {[&] { sdk->showBannerFromTop(); }, "showBanner top"},
        {[&] { sdk->showBannerFromBottom(); }, "showBanner bottom"},
        {[&] { sdk->closeBanner(); }, "closeBanner"},
        {[&] { sdk->openApp("key7"); }, "openApp key7"},
        {[&] { MipoSDK::exit(); }, "exit"},
        {[&] { sdk->pause(); }, "pause"},
        {[&] { sdk->gameWin("GameSceneTheGirl"); }, "gameWin GameSceneTheGirl"},
        {[&] { sdk->gameOver("GameSceneTheGirl"); }, "gameOver GameSceneTheGirl"},
        {[&] { sdk->download("http://x/y.apk"); }, "download http://x/y.apk"},
        {[&] { sdk->cheakApp("com.a"); }, "cheakApp com.a"},
        {[&] { sdk->openWebPage("file:///android_asset/Raiders/3.html"); },
         "openWebPage file:///android_asset/Raiders/3.html"},
        {[&] { sdk->showAirText("hi"); }, "showAirText hi"},
        {[&] { sdk->getChannel(); }, "getChannel"},
        {[&] { sdk->doExtendsFunc({"com.C", "m"}); }, "extendsFunc com.C m"},
        {[&] { sdk->doExtendsFunc({"c", "m", "1", "2", "3", "4", "5"}); }, "extendsFunc c m 1 2 3 4 5"},
    };
    for (const auto& [op, expected] : table) {
        // Cleared for each row so that the size check proves one operation sends exactly one call;
        // the ASSERT also guards the [0] below it.
        host.calls.clear();
        op();
        ASSERT_EQ(host.lines().size(), 1u) << expected;
        EXPECT_EQ(host.lines()[0], expected);
    }

    host.calls.clear();
    MipoSDK::log("a line");
    // Compared as an argument list and not as a joined line, which shows that "a line" travels as
    // one value although it holds a space.
    ASSERT_EQ(host.callsOf("sendLog").size(), 1u);
    EXPECT_EQ(host.callsOf("sendLog")[0].args, std::vector<nlohmann::json>{"a line"});

    // Fewer than two or more than seven values send nothing.
    host.calls.clear();
    // One and eight values lie just outside the accepted range of two to seven; the table above
    // covers both ends of it.
    sdk->doExtendsFunc({"only"});
    sdk->doExtendsFunc({"c", "m", "1", "2", "3", "4", "5", "6"});
    EXPECT_TRUE(host.calls.empty());
}

// The same answer is given to four calls at once, which shows that the JSON type decides: the
// string "true" is not a true boolean, and the boolean true is not a string. An empty string makes
// getOnlineString use its default but is kept as it is by getChannel.
TEST_F(BridgeTest, AnswersAreConvertedAsStated) {
    auto sdk = MipoSDK::create();
    using J = nlohmann::json;
    // One native answer and what each of the four calls must make of it; nullopt means that the
    // call yields no string at all.
    struct Row {
        J answer;
        std::optional<std::string> online;  // getOnlineString("k", "dflt")
        bool review, cheak;
        std::optional<std::string> channel;
    };
    const std::vector<Row> rows = {
        {J(""), "dflt", false, false, ""},
        {J("true"), "true", false, false, "true"},
        {J(true), "dflt", true, true, std::nullopt},
        {J(false), "dflt", false, false, std::nullopt},
        {J(42), "dflt", false, false, std::nullopt},
        {J(), "dflt", false, false, std::nullopt},
    };
    for (const auto& r : rows) {
        for (const char* c : {"getOnlineString", "isReview", "cheakApp", "getChannel"}) host.answers[c] = r.answer;
        EXPECT_EQ(sdk->getOnlineString("k", "dflt"), r.online) << r.answer.dump();
        EXPECT_EQ(sdk->isReview(), r.review) << r.answer.dump();
        EXPECT_EQ(sdk->cheakApp("p"), r.cheak) << r.answer.dump();
        EXPECT_EQ(sdk->getChannel(), r.channel) << r.answer.dump();
    }
    // Without a default there is nothing to put in place of an empty answer, so the result is
    // nullopt.
    host.answers["getOnlineString"] = "";
    EXPECT_EQ(sdk->getOnlineString("k"), std::nullopt);
}

TEST_F(BridgeTest, WithoutANativePartEveryCallAnswersItsFallback) {
    // Covers both ways to have no context: no host at all, and a host that refuses to open one.
    // Both must give the same fallbacks.
    for (bool noHost : {true, false}) {
        MipoSDK::setHost(noHost ? nullptr : &host);
        host.refuse = true;
        auto sdk = MipoSDK::create();
        EXPECT_FALSE(MipoSDK::hasContext());
        // This fallback is true, unlike the false that a native answer of the wrong type gives in
        // the test above.
        EXPECT_TRUE(sdk->isReview());
        EXPECT_EQ(sdk->getChannel(), std::optional<std::string>("larkvale"));
        // The default is not used here: with no context the result is nullopt even though "false"
        // was passed.
        EXPECT_EQ(sdk->getOnlineString("open_share", "false"), std::nullopt);
        EXPECT_FALSE(sdk->cheakApp("com.a"));
        sdk->init();
        sdk->share("a", "b", "c", "d", "e");
        sdk->showVideoAd();
        MipoSDK::log("x");
        MipoSDK::exit();
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST_F(BridgeTest, StatusEventsBecomeEventsOfTheFirstInstanceOnly) {
    auto first = MipoSDK::create();
    Recorder a(*first);
    {
        // A later start replaces the caller's wrapper: the first one still
        // delivers, and the second never does.
        auto second = MipoSDK::create();
        Recorder b(*second);
        // Drops the test's own pointer to the first wrapper; its listeners must still be reached
        // afterwards.
        first.reset();
        host.queueStatus("share", "success");
        MipoSDK::deliverStatus();
        EXPECT_TRUE(b.seen.empty());
    }
    ASSERT_EQ(a.seen, std::vector<std::string>{"share_success|"});
    // The second create() must reuse the context that is already open.
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(BridgeTest, StatusCodesAndLevelsMapToEventTypes) {
    auto sdk = MipoSDK::create();
    Recorder r(*sdk);
    // Each row is code, level and expected record, where an empty record means no event. For
    // showVideoAd a level other than success or error is tried as "start" and as empty, and both
    // give video_start; for share, "cancel" and empty both give an error. Only recommends passes
    // its level on as data.
    const std::vector<std::tuple<std::string, std::string, std::string>> table = {
        {"showVideoAd", "success", "video_reward|"},
        {"showVideoAd", "error", "video_error|"},
        {"showVideoAd", "start", "video_start|"},
        {"showVideoAd", "", "video_start|"},
        {"share", "success", "share_success|"},
        {"share", "cancel", "share_error|"},
        {"share", "", "share_error|"},
        {"recommends", R"({"data":[]})", R"(recommends|{"data":[]})"},
        {"ad", "ad_show", "ad_show|"},
        {"ad", "ad_close", "ad_close|"},
        {"ad", "strange", "strange|"},
        {"unknown", "x", ""},
        {"sound", "other", ""},
    };
    for (const auto& [code, level, expected] : table) {
        r.seen.clear();
        host.queueStatus(code, level);
        MipoSDK::deliverStatus();
        // An empty expectation has to become an empty list, since a list holding one empty string
        // would never match.
        EXPECT_EQ(r.seen, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
            << code << " " << level;
    }
}

TEST_F(BridgeTest, ANativeErrorReachesTheCaller) {
    // The wrapper holds no guard of its own; the policy layer guards.
    auto sdk = MipoSDK::create();
    host.throwing = true;
    EXPECT_THROW(sdk->showAd(), std::runtime_error);
    // Having a fallback for a missing context does not help here: an error from an open context
    // passes through and is not turned into that fallback.
    EXPECT_THROW(sdk->isReview(), std::runtime_error);
}

// The "sound" status acts on the running application's global mix.
class BridgeSoundTest : public GameFixture {};

TEST_F(BridgeSoundTest, SoundStatusSetsTheGlobalMix) {
    app::Options o;
    o.native = "fake";
    boot(o);
    frames(2);
    auto& mixer = app->engine().mixer();
    app->native()->queueStatus("sound", "sound_close");
    // The frame itself delivers the queued status; this test never calls deliverStatus().
    frames(1);
    EXPECT_EQ(mixer.masterVolume(), 0);
    // Sent while muted, so that an unknown level which wrongly restored the volume would show up
    // as 1.
    app->native()->queueStatus("sound", "whatever");
    frames(1);
    EXPECT_EQ(mixer.masterVolume(), 0);
    app->native()->queueStatus("sound", "sound_play");
    frames(1);
    EXPECT_EQ(mixer.masterVolume(), 1);
}

}  // namespace
}  // namespace mipo::test
