// The pause and hint layers over a running level, and the rewards screen:
// the global clock, pausing, the hint tabs and purchases, the toast held back
// by the frozen clock, the rewards screen's buttons under review mode.
#include <any>
#include <string>
#include <vector>

#include "engine/anim/Clock.h"
#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/LevelRef.h"
#include "game/utils/GameTips.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/GamePauseLayer.h"
#include "game/view/GameTipsLayer.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {

// The first catalogue level with its hint table only: builds at once after
// loading the table, with the head-up display on top.
class HintLevel : public LevelRef {
    MIPO_CLASS(HintLevel)
public:
    HintLevel() : LevelRef("GameSceneFallInLove", {"GameSceneFallInLove/tips.xml"}) {}
    // Counts of the hook calls: SetUp waits on inits to know that loading has finished, and the
    // pause test reads stops and plays.
    int inits = 0, stops = 0, plays = 0;
    void onInit() override { ++inits; }
    void onStop() override { ++stops; }
    void onPlay() override { ++plays; }
};

double timeScale() { return engine::mainAnimator().timeScale(); }

}  // namespace

// Puts a HintLevel in place of the title screen, with a fake native host whose answers the tests
// choose. The tests open layers over that level, press their buttons by name and read the outcome
// from the display, the store, the log and the global clock.
class ScreensLayers : public test::GameFixture {
protected:
    void SetUp() override {
        // The animator is global and outlives a test, so one that ended with the clock frozen
        // would stall the next. TearDown sets it back too, which also covers a test left early by
        // a failed assertion.
        engine::mainAnimator().setTimeScale(1);
        app::Options o;
        o.native = "fake";
        boot(o);
        answer("isReview", false);
        bootToTitle();
        level = std::make_shared<HintLevel>();
        Game::removeAll();
        Game::root()->addChild(level);
        // Takes a raw pointer; the level is kept alive by the root and by the fixture's own shared
        // pointer.
        Game::setCurrentLevel(level.get());
        // Loading takes a varying number of frames, so this stops at the first onInit and gives up
        // after 600; the assertion then fails the set-up.
        for (int i = 0; i < 600 && level->inits == 0; ++i) frames(1);
        ASSERT_EQ(level->inits, 1);
        frames(60);
    }
    void TearDown() override {
        engine::mainAnimator().setTimeScale(1);
        // The fixture's reference goes first, so that it does not keep the level alive past the
        // base class's clean-up.
        level.reset();
        GameFixture::TearDown();
    }

    void answer(const std::string& call, nlohmann::json v) {
        // The cast is unchecked and holds because SetUp asked for the "fake" native host.
        static_cast<native::FakeHost*>(app->native())->setAnswer(call, std::move(v));
    }
    // The topmost layer of the given class on the root.
    template <class T>
    std::shared_ptr<T> layer() {
        // Walks from the last child back, since later children lie on top; with two layers of one
        // class the newer is found, with none the result is null.
        const auto& kids = Game::root()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto l = std::dynamic_pointer_cast<T>(*it)) return l;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> open(const std::string& cls) {
        // The layer is looked up without running a frame, so it must already be on the root when
        // pushClass returns.
        Game::pushClass(screenByName(cls));
        return layer<T>();
    }
    // A press of the named button inside `in`, as a finger lifting over it.
    static void press(engine::DisplayObject* in, const std::string& name) {
        auto b = findAs<engine::Button>(in, name);
        // A failed assertion here returns from this helper alone; the calling test goes on, marked
        // as failed.
        ASSERT_NE(b, nullptr) << name;
        // The event goes straight to the button, so no touch position or hit test takes part in
        // the press.
        b->dispatchEventWith(engine::EventType::BUTTON_PRESSED, true, name);
    }
    static bool shown(engine::DisplayObject* in, const std::string& name) {
        auto o = findByName(in, name);
        // Reads the object's own flag and not its parents'; a name that is not found counts as not
        // shown.
        return o && o->visible();
    }
    static std::string text(engine::DisplayObject* in, const std::string& name) {
        auto t = findAs<engine::TextField>(in, name);
        // The marker keeps a missing field apart from one whose text is empty.
        return t ? t->text() : "<none>";
    }
    int count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so the sum
        // counts the lines beginning with the prefix since the log was last cleared.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string hint(int n) {
        // This changes the level: its tips key stays on hint n after the call.
        level->tips = "tips" + std::to_string(n);
        return level->tipsString();
    }

    std::shared_ptr<HintLevel> level;
};

TEST_F(ScreensLayers, PauseFreezesTheClockOnceSlidInAndResumesWhenClosed) {
    int fired = 0;
    // A probe for the level's own time: it fires only if a full second passes on the level's
    // clock.
    level->setTimeout(1.0, [&] { ++fired; });
    auto pause = open<GamePauseLayer>("GamePauseLayer");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(level->isPause());
    EXPECT_EQ(level->stops, 1);
    EXPECT_EQ(count("native showInterstitial"), 1);  // "pauseHz" absent: every pause
    // The two waits bracket the arrival: after 10 frames the panel is still sliding, after 40 it
    // is in place and the clock has stopped.
    frames(10);
    EXPECT_EQ(timeScale(), 1) << "the clock runs while the panel slides in";
    frames(30);
    EXPECT_EQ(timeScale(), 0);
    frames(120);
    EXPECT_EQ(fired, 0) << "the level's delayed call stands still behind the layer";

    press(pause.get(), "back");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(level->isPause()) << "resumed only when the layer leaves";
    ASSERT_TRUE(until("removed GamePauseLayer", 2));
    EXPECT_FALSE(level->isPause());
    EXPECT_EQ(level->plays, 1);
    frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(ScreensLayers, ALayerClosedBeforeItArrivesLeavesTheClockRunning) {
    for (const char* cls : {"GamePauseLayer", "GameTipsLayer"}) {
        SCOPED_TRACE(cls);
        auto l = open<ModalLayer>(cls);
        ASSERT_NE(l, nullptr);
        // Five frames fall well inside the slide, before the point at which the pause layer would
        // freeze the clock.
        frames(5);
        press(findByName(l.get(), "main").get(), std::string(cls) == "GamePauseLayer" ? "back" : "close");
        // Long enough for a freeze left over from the cancelled arrival to show, as an undisturbed
        // panel has stopped the clock by frame 40.
        frames(90);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(level->isPause());
        // The shared pointer still holds the layer after its removal, so its parent can be read.
        EXPECT_EQ(l->parent(), nullptr);
    }
}

TEST_F(ScreensLayers, PauseHomeRunsTheClockAndCountsAdvertsInReviewOnly) {
    answer("getOnlineString:backToStartHz", "2");
    answer("getOnlineString:pauseHz", "0");  // keeps the pause adverts out of the count
    // The counter is static and carries over between tests, so it must start from zero here.
    GamePauseLayer::backToHomeTimes = 0;
    int adverts = 0;
    lines.clear();
    // The first return is outside review and is not counted. The four in review bring the counter
    // to 4, and at one advert for every two returns that makes 2.
    for (bool review : {false, true, true, true, true}) {
        answer("isReview", review);
        // Going home leaves no current level, so from the second round on a new one is put on the
        // root; the first round uses the one from SetUp.
        if (!Game::currentLevel()) {
            level = std::make_shared<HintLevel>();
            Game::root()->addChild(level);
            Game::setCurrentLevel(level.get());
            frames(60);
        }
        auto pause = open<GamePauseLayer>("GamePauseLayer");
        frames(40);
        ASSERT_EQ(timeScale(), 0);
        press(pause.get(), "home");
        EXPECT_EQ(timeScale(), 1);
        ASSERT_TRUE(until("screen GameStart", 3));
        EXPECT_EQ(Game::currentLevel(), nullptr);
        // Added up before the log is cleared, since clearing drops this round's lines. The
        // clearing in turn keeps the next wait for GameStart from matching an old line.
        adverts += count("native showInterstitial");
        lines.clear();
    }
    EXPECT_EQ(GamePauseLayer::backToHomeTimes, 4);
    EXPECT_EQ(adverts, 2);
}

TEST_F(ScreensLayers, PauseSoundButtonsSwitchBothVolumes) {
    auto pause = open<GamePauseLayer>("GamePauseLayer");
    frames(40);
    // The two buttons stand for the two states and replace each other: music_open shows while
    // sound is on and pressing it mutes, music_close shows while it is off and restores both
    // volumes to 1.
    EXPECT_TRUE(shown(pause.get(), "music_open"));
    EXPECT_FALSE(shown(pause.get(), "music_close"));
    press(pause.get(), "music_open");
    EXPECT_EQ(Game::getBGVolume(), 0);
    EXPECT_EQ(Game::getEffectVolume(), 0);
    EXPECT_TRUE(shown(pause.get(), "music_close"));
    EXPECT_FALSE(shown(pause.get(), "music_open"));
    press(pause.get(), "music_close");
    EXPECT_EQ(Game::getBGVolume(), 1);
    EXPECT_EQ(Game::getEffectVolume(), 1);
}

TEST_F(ScreensLayers, HintTabsFollowTheUnlockCount) {
    struct Case {
        int unlocked, select;
        std::string word;  // "#n": the level's hint n
        bool buy;
        std::string price;
    };
    // Hints unlock in order. With u unlocked, hint n can be read when n <= u, bought when n is u +
    // 1, and otherwise names the hint before it as the one to unlock first. With 1 unlocked, tab 1
    // reads hint 1, tab 2 offers a purchase for 20 and tab 3 asks for hint 2.
    const std::vector<Case> cases = {
        {0, 1, " ", true, "花5金币"},       {0, 2, "请先解锁提示1", false, ""}, {0, 3, "请先解锁提示2", false, ""},
        {1, 1, "#1", false, ""},            {1, 2, " ", true, "花20金币"},     {1, 3, "请先解锁提示2", false, ""},
        {2, 3, " ", true, "花50金币"},      {2, 2, "#2", false, ""},           {3, 3, "#3", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + " select " + std::to_string(c.select));
        // The count is stored in a list, and its first entry is the one that applies to this
        // level.
        Game::save("tipsUnlockState", std::vector<int>{c.unlocked});
        auto tips = open<GameTipsLayer>("GameTipsLayer");
        ASSERT_NE(tips, nullptr);
        auto* main = findByName(tips.get(), "main").get();
        EXPECT_TRUE(shown(main, "tips_select1"));
        EXPECT_FALSE(shown(main, "tips1"));
        // Tab 1 is selected on opening and its plain button is hidden, so there is nothing to
        // press for it.
        if (c.select != 1) press(main, "tips" + std::to_string(c.select));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(shown(main, "tips_select" + std::to_string(n)), n == c.select);
            EXPECT_EQ(shown(main, "tips" + std::to_string(n)), n != c.select);
        }
        // "#2" becomes the level's text for hint 2, the digit's character less '0' giving the
        // number; other words are compared as they stand.
        std::string word = c.word[0] == '#' ? hint(c.word[1] - '0') : c.word;
        EXPECT_EQ(text(main, "tipsWord"), word);
        EXPECT_EQ(shown(main, "buy"), c.buy);
        EXPECT_EQ(shown(main, "buyTxt"), c.buy);
        if (c.buy) {
            EXPECT_EQ(text(main, "buyTxt"), c.price);
        }
        EXPECT_FALSE(shown(main, "share")) << "\"open_share\" absent";
        // The locks follow the unlock count and not the selected tab: one unlock removes lock2,
        // two remove lock3 as well.
        EXPECT_EQ(shown(main, "lock2"), c.unlocked < 1);
        EXPECT_EQ(shown(main, "lock3"), c.unlocked < 2);
        press(main, "close");
        ASSERT_TRUE(until("removed GameTipsLayer", 2));
        lines.clear();
    }
}

TEST_F(ScreensLayers, BuyingAHintSpendsGoldAndPersists) {
    answer("getOnlineString:open_share", "true");
    // Exactly the price of hint 1, so the purchase must succeed at the boundary and leave 0.
    Game::save("gold", 5);
    auto tips = open<GameTipsLayer>("GameTipsLayer");
    auto* main = findByName(tips.get(), "main").get();
    EXPECT_TRUE(shown(main, "share"));
    frames(40);
    press(main, "buy");
    EXPECT_EQ(Game::readInt("gold"), 0);
    ASSERT_NE(Game::read("tipsUnlockState"), nullptr);
    EXPECT_EQ(*Game::read("tipsUnlockState"), nlohmann::json::array({1}));
    EXPECT_EQ(text(main, "tipsWord"), hint(1));
    EXPECT_FALSE(shown(main, "lock2"));
    // Tab 1 stays selected after the purchase, and an unlocked hint has nothing left to buy.
    EXPECT_FALSE(shown(main, "buy"));
    press(main, "share");
    EXPECT_EQ(count("native share"), 1);
    press(main, "close");
    ASSERT_TRUE(until("removed GameTipsLayer", 2));

    // A later opening reads hint 1 at once and offers hint 2.
    tips = open<GameTipsLayer>("GameTipsLayer");
    // The parts are looked up again because the earlier pointer belongs to the layer that has
    // closed.
    main = findByName(tips.get(), "main").get();
    EXPECT_EQ(text(main, "tipsWord"), hint(1));
    press(main, "tips2");
    EXPECT_EQ(text(main, "buyTxt"), "花20金币");
}

TEST_F(ScreensLayers, TooLittleGoldShowsTheToastOnlyOnceTheLayerHasClosed) {
    // One short of the price of 5: neither the gold nor the unlock list may change.
    Game::save("gold", 4);
    auto tips = open<GameTipsLayer>("GameTipsLayer");
    auto* main = findByName(tips.get(), "main").get();
    frames(40);
    ASSERT_EQ(timeScale(), 0);
    press(main, "buy");
    EXPECT_EQ(Game::readInt("gold"), 4);
    EXPECT_EQ(Game::read("tipsUnlockState"), nullptr);
    EXPECT_EQ(count("toast 金币已不足"), 1);
    auto toast = layer<GameTips>();
    ASSERT_NE(toast, nullptr);
    frames(60);
    EXPECT_EQ(toast->alpha(), 0) << "the toast's fade runs on the frozen clock";
    press(main, "close");
    frames(20);
    EXPECT_GT(toast->alpha(), 0);
}

TEST_F(ScreensLayers, RewardsScreenOpensFromTheGoldButtonOverTheRunningLevel) {
    struct Case {
        bool review;
        const char* openShare;
        bool video, share, mf;
    };
    // The rule behind the rows: video shows outside review, share shows when open_share is "true",
    // and mf shows when either of those two does. Review with "true" thus gives share and mf but
    // no video.
    for (const Case& c : {Case{true, "", false, false, false}, Case{false, "true", true, true, true},
                          Case{false, "false", true, false, true}, Case{true, "true", false, true, true}}) {
        SCOPED_TRACE(std::string("review ") + (c.review ? "on" : "off") + " open_share " + c.openShare);
        answer("isReview", c.review);
        answer("getOnlineString:open_share", c.openShare);
        int fired = 0;
        level->setTimeout(0.5, [&] { ++fired; });
        press(level->curState.get(), "gold");
        ASSERT_TRUE(until("layer CommonShop", 5));
        frames(60);
        std::shared_ptr<ToolsRef> shop;
        // The shop has no type of its own to cast to, so it is told from other ToolsRef children
        // by its class name.
        for (const auto& c : Game::root()->children())
            if (auto t = std::dynamic_pointer_cast<ToolsRef>(c); t && t->className() == "CommonShop") shop = t;
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shown(shop.get(), "video"), c.video);
        EXPECT_EQ(shown(shop.get(), "share"), c.share);
        EXPECT_EQ(shown(shop.get(), "mf"), c.mf);
        EXPECT_TRUE(shown(shop.get(), "book"));
        // Unlike the pause and hint layers, this screen neither pauses the level nor stops the
        // clock, so the half-second call above has fired.
        EXPECT_FALSE(level->isPause());
        EXPECT_EQ(fired, 1) << "the level keeps running underneath";
        press(shop.get(), "book");
        EXPECT_EQ(count("native openWebPage file:///android_asset/Raiders/1.html"), 1);
        press(shop.get(), "back");
        // No frame runs between the press and this check: the shop must leave at once, without a
        // slide.
        EXPECT_EQ(shop->parent(), nullptr);
        EXPECT_EQ(Game::currentLevel(), level.get());
        lines.clear();
    }
}
