// The level select's strip: fling decay, the clamp at the first page, the
// page count with the recommendation wall, click sounds, icon addresses.
#include <string>
#include <vector>

#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "game/Find.h"
#include "game/view/GameSelect.h"
#include "native/NativeParts.h"
#include "support/GameFixture.h"

using namespace mipo;

// Sets up the select screen with review off and recommendations switched on, so that a wall
// appears as soon as a test supplies entries. Tests drive the strip through real touch events and
// read its state from the GameSelect object.
class ScreensSelect : public test::GameFixture {
protected:
    void SetUp() override {
        app::Options o;
        o.native = "fake";
        boot(o);
        fake()->setAnswer("isReview", false);
        fake()->setAnswer("getOnlineString:isPushGames", "true");
        bootToTitle();
    }
    native::FakeHost* fake() { return static_cast<native::FakeHost*>(app->native()); }

    // Starts a new select screen and returns it, or null if none is on the root. The root owns it,
    // so the pointer is good only until the next screen replaces it; tests fetch a new one after
    // every start.
    GameSelect* openSelect() {
        lines.clear();
        Game::startClass(screenByName("GameSelect"));
        EXPECT_TRUE(until("screen GameSelect", 5));
        frames(90);  // the curtain draws back and the strip settles
        for (const auto& c : Game::root()->children())
            if (auto* s = dynamic_cast<GameSelect*>(c.get())) return s;
        return nullptr;
    }
    // Each call also runs one frame to deliver the touch, and that frame counts in the movements
    // the tests measure.
    void touch(engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    // Builds the list as JSON, with icons numbered from 1, and hands it over as a native status
    // message. The two frames let it arrive, so a select screen opened afterwards finds it.
    void recommend(int entries) {
        std::string data = "{\"data\":[";
        for (int i = 0; i < entries; ++i)
            data += (i ? "," : "") + std::string("{\"icon\":\"icon/") + std::to_string(i + 1) + ".png\"}";
        fake()->queueStatus("recommends", data + "]}");
        frames(2);
    }
};

TEST_F(ScreensSelect, AFlingDecaysByFourFifthsPerFrameThenTheStripGlidesBack) {
    Game::save("currentLevelClass", std::string("GameSceneCinema"));  // position 8: page 2
    auto* s = openSelect();
    ASSERT_NE(s, nullptr);
    // The index is the page number negated, matching the strip, which moves left by one stage
    // width per page.
    ASSERT_EQ(s->levelIndex(), -2);
    double w = Game::stage().stageWidth();
    ASSERT_NEAR(s->strip()->x(), -2 * w, 0.5);

    // A 15-unit step is still a tap, and the touch began on the frame, not on a cell.
    touch(engine::TouchPhase::Began, 700, 730);
    touch(engine::TouchPhase::Moved, 685, 730);
    std::vector<int> steps;
    // Read after the move but before the release, so the first step recorded is the one made in
    // the release's own frame.
    double last = s->strip()->x();
    touch(engine::TouchPhase::Ended, 685, 730);
    for (int i = 0; i < 20; ++i) {
        double x = s->strip()->x();
        // Only leftward movement is recorded, which leaves out the glide back to the right; adding
        // 0.5 rounds the difference to a whole number.
        if (x < last) steps.push_back(static_cast<int>(last - x + 0.5));
        last = x;
        frames(1);
    }
    // Each step is four fifths of the last with the fraction dropped: 15 gives 12, 12 gives 9.6
    // and so 9, 9 gives 7.2 and so 7, down to 1, which gives 0 and ends the fling. With the
    // finger's 15 units the strip travels 73, too little to change page.
    EXPECT_EQ(steps, (std::vector<int>{15, 12, 9, 7, 5, 4, 3, 2, 1}));
    EXPECT_EQ(s->levelIndex(), -2);
    EXPECT_FALSE(seen("layer GameLockTips"));
    frames(60);
    EXPECT_NEAR(s->strip()->x(), -2 * w, 0.5);
}

TEST_F(ScreensSelect, DraggingPastTheFirstPageMovesOnceMoreThenGlidesBack) {
    auto* s = openSelect();
    ASSERT_NE(s, nullptr);
    touch(engine::TouchPhase::Began, 700, 730);
    touch(engine::TouchPhase::Moved, 720, 730);
    EXPECT_NEAR(s->strip()->x(), 20, 1e-9);
    touch(engine::TouchPhase::Ended, 720, 730);
    EXPECT_NEAR(s->strip()->x(), 40, 1e-9) << "the last finger step once more";
    EXPECT_EQ(s->gox(), 0) << "the clamp stops the fling";
    frames(1);
    // From 40 the strip covers 0.3 * 40 = 12 units towards its rest position at 0, which leaves
    // 28.
    EXPECT_NEAR(s->strip()->x(), 28, 1e-9) << "then it glides at 0.3 of the distance a frame";
    EXPECT_EQ(s->levelIndex(), 0);
}

TEST_F(ScreensSelect, TheWallAddsPagesOfNineAndCountsThemFromTheStart) {
    auto* s = openSelect();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lastPage(), 5) << "no wall";
    recommend(10);
    s = openSelect();
    ASSERT_NE(s, nullptr);
    // Ten entries at nine to a page need two more pages, so the last index goes from 5 to 7 and
    // the strip holds 6 + 2 = 8 children.
    EXPECT_EQ(s->lastPage(), 7);
    EXPECT_EQ(s->wall().entries().size(), 10u);
    EXPECT_EQ(s->appList().size(), 10u);
    EXPECT_EQ(s->pages().size(), 6u) << "wall pages are not level pages";
    EXPECT_EQ(s->strip()->numChildren(), 8);

    // Review mode at build time: no wall at all.
    fake()->setAnswer("isReview", true);
    // The entries received earlier do not bring the wall back: review mode is asked about when the
    // screen is built.
    s = openSelect();
    EXPECT_EQ(s->lastPage(), 5);
    EXPECT_TRUE(s->appList().empty());
}

TEST_F(ScreensSelect, LeavingBeforeTheIconsArriveBuildsNothingLate) {
    recommend(3);
    lines.clear();
    Game::startClass(screenByName("GameSelect"));
    ASSERT_TRUE(until("screen GameSelect", 5));
    // The screen is searched for by hand because openSelect runs 90 more frames, in which the
    // icons would arrive and there would be nothing left to interrupt.
    GameSelect* s = nullptr;
    for (const auto& c : Game::root()->children())
        if (auto* g = dynamic_cast<GameSelect*>(c.get())) s = g;
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->appList().empty()) << "icons load a file a frame";
    Game::startClass(screenByName("GameStart"));
    ASSERT_TRUE(until("screen GameStart", 5));
    // Gives a load still under way the time to finish and to build something on a screen that has
    // gone.
    frames(30);
    for (const auto& c : Game::root()->children()) EXPECT_EQ(dynamic_cast<GameSelect*>(c.get()), nullptr);
}

TEST_F(ScreensSelect, OnlyAnUnlockedCellPlaysItsClick) {
    auto* s = openSelect();
    ASSERT_NE(s, nullptr);
    int clicks = 0;
    app->engine().mixer().setPlayListener([&](const std::string& n) { clicks += n == "click"; });
    // The screen pointer is captured by reference, so the same helper works on the new screen once
    // s is reassigned below.
    auto cellCentre = [&](const std::string& name) {
        auto cell = s->pages()[0]->childByName(name);
        engine::Rect b = cell->boundsIn(nullptr);
        return engine::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    // In a new store this level is still locked, so the tap brings up the notice and no click.
    auto p = cellCentre("GameSceneTheGirl");
    touch(engine::TouchPhase::Began, p.x, p.y);
    touch(engine::TouchPhase::Ended, p.x, p.y);
    EXPECT_TRUE(seen("layer GameLockTips"));
    EXPECT_EQ(clicks, 0);
    frames(120);  // the notice closes only by its buttons; take it away
    Game::startClass(screenByName("GameSelect"));
    ASSERT_TRUE(until("screen GameSelect", 5));
    frames(90);
    for (const auto& c : Game::root()->children())
        if (auto* g = dynamic_cast<GameSelect*>(c.get())) s = g;
    p = cellCentre("GameSceneFallInLove");
    touch(engine::TouchPhase::Began, p.x, p.y);
    touch(engine::TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(until("screen GameReady GameSceneFallInLove", 3));
}

TEST(ScreensSelectIcons, OnlyWebAddressesAndPlainDataPathsAreLoaded) {
    struct Case {
        const char* address;
        bool ok;
    };
    // Accepted are http and https addresses and relative paths. Refused are the empty text, a
    // leading slash, other schemes, drive letters, backslashes and a ".." part, even one in the
    // middle of a path.
    for (const Case& c : {Case{"https://cdn.example.com/a/b.png", true}, Case{"http://x/y.png", true},
                          Case{"icon/1.png", true}, Case{"a.png", true}, Case{"", false},
                          Case{"/etc/passwd", false}, Case{"file:///etc/passwd", false}, Case{"../x.png", false},
                          Case{"icon/../../x.png", false}, Case{"icon\\..\\x.png", false}, Case{"C:\\x.png", false},
                          Case{"ftp://host/x.png", false}})
        EXPECT_EQ(RecommendWall::acceptableIconAddress(c.address), c.ok) << c.address;
}

TEST(RecommendWallList, ReadsEveryEntryAndDecidesWhatATapAsksFor) {
    using Action = RecommendWall::Action;
    std::string error;
    auto wall = RecommendWall::parse(
        R"({"data":[{"icon":"icon/1.png","state":1,"projectKey":"keyA","jumpUrl":"dl/a"},)"
        R"({"icon":"icon/1.png","state":"1.0","projectKey":7},{"icon":"../x.png","state":0,"flag":"3"},)"
        R"({"flag":3.5,"jumpUrl":"dl/d"},"not an object",null,{"icon":["icon/2.png"]}]})",
        error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(wall.entries().size(), 7u) << "entries that are no objects keep their place";
    // Seven entries at three to a page round up to three pages.
    EXPECT_EQ(wall.pageCount(3), 3);
    struct Row {
        Action action;
        const char* argument;
    };
    // State 1 opens the app by its key, whether state and key come as numbers or text: "1.0"
    // counts as 1 and the key 7 becomes "7". Flag "3" asks for nothing, while 3.5 is not 3 and
    // falls through to a download. Entries without a usable address download with an empty
    // argument.
    const Row rows[] = {{Action::OpenApp, "keyA"}, {Action::OpenApp, "7"}, {Action::Nothing, ""},
                        {Action::Download, "dl/d"}, {Action::Download, ""}, {Action::Download, ""},
                        {Action::Download, ""}};
    for (std::size_t i = 0; i < wall.entries().size(); ++i) {
        EXPECT_EQ(wall.tap(i).action, rows[i].action) << "entry " << i;
        EXPECT_EQ(wall.tap(i).argument, rows[i].argument) << "entry " << i;
    }
    // An index past the end is answered with Nothing instead of being read from the list.
    EXPECT_EQ(wall.tap(99).action, Action::Nothing);
    std::vector<std::string> refused;
    // An icon that is no text is its JSON text: a file name that loads nothing.
    EXPECT_EQ(wall.iconsToLoad(&refused), (std::vector<std::string>{"icon/1.png", "[\"icon/2.png\"]"}))
        << "each address once";
    // Refusals are not merged as the accepted addresses are: the three empty texts come from the
    // entry without an icon, the plain string and the null.
    EXPECT_EQ(refused, (std::vector<std::string>{"../x.png", "", "", ""}));

    // A list at the top level, cut-off text, data that is no list and empty text all give an empty
    // wall, and so does a well-formed but empty list.
    for (const char* bad : {"[1,2]", "{\"data\":", "{\"data\":{\"icon\":\"a.png\"}}", "", "{\"data\":[]}"}) {
        EXPECT_TRUE(RecommendWall::parse(bad, error).empty()) << bad;
    }
    RecommendWall::parse("[1,2]", error);
    EXPECT_EQ(error, "not a JSON object, or nested too deep");
    // A hundred thousand nested brackets must come back as an error too, not exhaust the stack in
    // a recursive parse.
    RecommendWall::parse(std::string(100000, '[') + std::string(100000, ']'), error);
    EXPECT_NE(error, "");
}

// A level shows the star once the store says it is cleared: the next level
// unlocked, or, for the last level, the all-cleared screen seen.
TEST_F(ScreensSelect, ClearedLevelsWearTheirStar) {
    auto badge = [](const std::string& cell) {
        // A cell or star that is not found counts as no star. The lookup starts from the root, so
        // it reads whichever select screen was opened last.
        auto c = Game::root() ? findByName(Game::root(), cell) : nullptr;
        auto b = c ? findByName(c.get(), "cleared") : nullptr;
        return b && b->visible();
    };
    auto* s = openSelect();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(badge("GameSceneFallInLove"));  // a fresh store: nothing cleared

    Game::unlock("GameSceneTheGirl");  // level 1 won
    // The select screen is started again after each change to the store, so the stars are read
    // from one built with the new state.
    ASSERT_NE(openSelect(), nullptr);
    EXPECT_TRUE(badge("GameSceneFallInLove"));
    EXPECT_FALSE(badge("GameSceneTheGirl"));

    int n = Game::getLevelCount();
    // Starts at 1, as the first level needs no unlocking. Afterwards the last level is open, which
    // marks level n - 2 as cleared but says nothing about level n - 1.
    for (int i = 1; i < n; ++i) Game::unlock(Game::getLevelNameFormIndex(i).value());
    std::string last = Game::getLevelNameFormIndex(n - 1).value();
    ASSERT_NE(openSelect(), nullptr);
    EXPECT_TRUE(badge(Game::getLevelNameFormIndex(n - 2).value()));
    EXPECT_FALSE(badge(last));  // won or not, the store cannot tell until the all-cleared screen
    Game::save("isAllPass", true);
    ASSERT_NE(openSelect(), nullptr);
    EXPECT_TRUE(badge(last));
}
