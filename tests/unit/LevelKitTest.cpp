// The level kit: routes run in order and die with their level, parts and
// labels that the art lacks are named, every registered level builds with
// its art complete, and a restart in the middle of a route leaves nothing of
// the old route behind.
#include <algorithm>

#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/level/Include.h"
#include "support/WidgetLevel.h"

using namespace mipo;

namespace {
std::vector<std::string> artErrors(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the line, so a line that merely quotes
    // the prefix is left out. The order of the lines is kept, and the tests index into it.
    for (const auto& l : lines)
        if (l.rfind(engine::ART_ERROR, 0) == 0) out.push_back(l);
    return out;
}
}  // namespace

// The rounding in run picks the nearest whole frame at 60 a second: 0.3 s is 18 frames and 0.25 s
// is 15.
class LevelKit : public test::WidgetFixture {
protected:
    // Runs frames for s seconds of game time.
    void run(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(LevelKit, RouteRunsItsStepsInOrderOnTheLevelClock) {
    std::vector<std::string> log;
    auto box = std::make_shared<engine::Quad>(10, 10);
    level->addChild(box);
    auto& r = level->beginRoute();
    // The level counts as over from the moment a route begins, although its outcome stays "none"
    // until the route reaches its verdict.
    EXPECT_TRUE(level->isOver);
    // The main line is due at 0 (a), 0.25 (b), 0.75 (c, after the half-second tween) and 1.0
    // (lose, after the timeout calls next). The side branch is due at 0.5 and does not hold up the
    // main line. The checks below fall between these times, at 0.3, 0.6, 0.9 and 1.2.
    r.then([&] { log.push_back("a"); })
        .meanwhile([&](Route& side) { side.wait(0.5).then([&] { log.push_back("side"); }); })
        .wait(0.25)
        .then([&] { log.push_back("b"); })
        .tween(box, 0.5, {{"x", 100}})
        .then([&] { log.push_back("c@" + std::to_string(static_cast<int>(box->x()))); })
        .step([&](Route::Next next) { level->setTimeout(0.25, next); })
        .lose("输了");
    EXPECT_EQ(log, std::vector<std::string>{"a"});  // the first step runs at once
    run(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    run(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "side"}));
    EXPECT_EQ(level->outcome(), "none");
    run(0.3);
    // The step after a tween sees the final value: x is already 100, not a value from the frame
    // before the end.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "side", "c@100"}));
    run(0.3);
    // The step with the timeout holds the route until next is called, so the loss arrives only in
    // this last stretch.
    EXPECT_EQ(level->outcome(), "lose");
    EXPECT_TRUE(r.finished());
}

TEST_F(LevelKit, SecondRouteIsInertAndRemovalDropsPendingSteps) {
    int first = 0, second = 0;
    level->beginRoute().wait(0.5).then([&] { ++first; });
    // A first step normally runs at once, so a count of zero right after this call shows that the
    // second route drops its steps instead of queueing them.
    auto& again = level->beginRoute().then([&] { ++second; });
    EXPECT_TRUE(again.inert());
    EXPECT_EQ(second, 0);
    Game::root()->removeChild(level.get(), true);
    // One second is twice the wait of the first route, so its step would have run by now had
    // removal left it pending.
    run(1);
    EXPECT_EQ(first, 0);
}

TEST_F(LevelKit, MissingPartsLabelsAndFramesAreNamed) {
    auto clip = level->createCommonMovieClip("boom");
    ASSERT_TRUE(clip);
    clip->setName("boom");
    level->addChild(clip);
    engine::MovieClipPtr found, absent;
    std::shared_ptr<engine::Image> wrongKind;
    // One missing or mismatched part makes the whole call false, but the parts that do match are
    // still bound, as found shows. The third row asks for the clip under a pointer of another
    // kind.
    EXPECT_FALSE(level->bindParts(level.get(), {{"boom", found}, {"nothere", absent}, {"boom", wrongKind}}));
    EXPECT_EQ(found, clip);
    EXPECT_FALSE(clip->gotoAndPlay("no-such-label"));
    // A frame past the end is asked for on purpose; it has to be reported as an error of its own.
    clip->gotoAndStop(clip->totalFrames() + 5);
    // The label is looked for as soon as the step is reached, so the error is there without
    // running a frame.
    level->route().untilEnd(clip, "also-missing").then([] {});
    auto errors = artErrors(lines);
    // Two errors come from bindParts and one each from the label, the frame number and the route.
    // They stand in the order of the calls, which the indexes below rely on.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("\"nothere\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"boom\" is not a image"), std::string::npos);
    EXPECT_NE(errors[2].find("\"no-such-label\""), std::string::npos);
    EXPECT_NE(errors[3].find("frame index"), std::string::npos);
    EXPECT_NE(errors[4].find("\"also-missing\""), std::string::npos);
}

TEST_F(LevelKit, TapTableReadsTheParentsNameAndStopsOnceARouteBegins) {
    // The touched quad has no name; only its parent is called "door". The tap has to climb from
    // the part that was hit to a name in the table.
    auto part = std::make_shared<engine::Quad>(100, 100);
    auto holder = std::make_shared<engine::Sprite>();
    holder->setName("door");
    holder->addChild(part);
    holder->setPosition(200, 200);
    level->addChild(holder);
    int taps = 0;
    level->onTaps({{"door", [&] { ++taps; }}});
    // The quad covers 200..300 both ways once its holder is moved, so 250, 250 is its centre.
    touch(engine::TouchPhase::Began, 250, 250);
    touch(engine::TouchPhase::Ended, 250, 250);
    EXPECT_EQ(taps, 1);
    // The same touch is repeated after this and the count must stay at 1, so a player cannot start
    // a second outcome during a route.
    level->beginRoute();
    touch(engine::TouchPhase::Began, 250, 250);
    touch(engine::TouchPhase::Ended, 250, 250);
    EXPECT_EQ(taps, 1);
}

TEST_F(LevelKit, CommonBackgroundsCoverTheWholeStage) {
    auto& stage = app->engine().stage();
    for (bool yellow : {true, false}) {
        auto bg = yellow ? level->createYellowBg() : level->createGreenBg();
        ASSERT_NE(bg, nullptr);
        // Index 0 puts the background behind all other children, and the second one must also go
        // to the bottom, not on top of the first.
        EXPECT_EQ(level->childIndex(bg.get()), 0);
        // The bounds are measured in stage coordinates, because the stage's own width and height
        // are what has to be covered, wherever the level is placed or however it is scaled.
        engine::Rect b = bg->boundsIn(&stage);
        EXPECT_LE(b.x, 0);
        EXPECT_LE(b.y, 0);
        EXPECT_GE(b.x + b.width, stage.stageWidth());
        EXPECT_GE(b.y + b.height, stage.stageHeight());
    }
}

// A held object grows a little and is back at its own scale (flipped or
// not) before its drop is judged; every let-go plays the drop sound, and a
// refused drop still goes home.
TEST_F(LevelKit, DropDragGrowsWhileHeldAndSoundsOnRelease) {
    app::Options o;
    // Sounds are reported as lines only when traced, and the check for "sound drop" reads those
    // lines. The option is taken at boot, so the game is booted again and a new level is needed.
    o.trace = {"sound"};
    boot(o);
    bootToTitle();
    level = std::make_shared<test::WidgetLevel>();
    Game::root()->addChild(level);
    for (int i = 0; i < 600 && level->inits == 0; ++i) frames(1);
    ASSERT_EQ(level->inits, 1);
    // The second case is mirrored by a negative x scale and refuses its drop, so both the sign and
    // the way home are covered.
    struct Case { double sx, sy; bool take; } cases[] = {{1, 1, true}, {-0.5, 0.5, false}};
    for (auto c : cases) {
        auto box = std::make_shared<engine::Quad>(100, 100, 0xff0000);
        box->setPosition(300, 300);
        box->setScaleX(c.sx);
        box->setScaleY(c.sy);
        level->addChild(box);
        double seenX = 0, seenY = 0;
        // The callback notes the scale at the moment the drop is judged; its return value decides
        // whether the box stays where it was let go.
        level->dropDrag(box, [&] {
            seenX = box->scaleX();
            seenY = box->scaleY();
            return c.take;
        }, 0);
        lines.clear();
        // The centre is taken from the bounds because a mirrored box lies to the left of its
        // position: with scale -0.5, 0.5 at 300, 300 it covers x 250..300 and y 300..350, so the
        // touch goes to 275, 325.
        engine::Rect b = box->boundsIn(nullptr);
        double x = b.x + b.width / 2, y = b.y + b.height / 2;
        touch(engine::TouchPhase::Began, x, y);
        // The growth multiplies the signed scale, so a flipped box stays flipped while held.
        EXPECT_DOUBLE_EQ(box->scaleX(), c.sx * LevelRef::HELD_GROWTH);
        EXPECT_DOUBLE_EQ(box->scaleY(), c.sy * LevelRef::HELD_GROWTH);
        touch(engine::TouchPhase::Moved, x + 40, y + 10);
        touch(engine::TouchPhase::Ended, x + 40, y + 10);
        // These are exact comparisons: the scale has to be the very value from before, with no
        // rounding left over from growing and shrinking.
        EXPECT_EQ(seenX, c.sx);
        EXPECT_EQ(seenY, c.sy);
        EXPECT_EQ(box->scaleX(), c.sx);
        EXPECT_EQ(box->scaleY(), c.sy);
        EXPECT_TRUE(seen("sound drop"));
        // The finger moved 40 to the right, so an accepted box ends at 300 + 40 = 340, while a
        // refused one is back at 300.
        if (c.take) EXPECT_EQ(box->x(), 340);
        else EXPECT_EQ(box->x(), 300);
        level->removeChild(box.get(), true);
    }
}

// A speech bubble's text is set at the size its level asks for, never below
// the readable minimum, shrinks only when it would overflow its bubble, and
// keeps its wording (play scripts read it back).
TEST_F(LevelKit, SpeechBubbleTextIsReadableAndFitsItsBubble) {
    // Equal bounds pin the size exactly. The last row asks for 22 and allows at most 21, so it
    // passes only if the long text was really shrunk.
    struct Case { const char* text; double size, least, most; } cases[] = {
        {"请问学校怎么走？", 22, 22, 22},
        {"讨厌啦～人家会害羞的！", 30, 30, 30},
        {"全拍的是脚，白摆姿势了！", 18, 20, 20},  // raised to the readable minimum
        {"生存游戏开始！按亮灯的顺序点车厢，点错就炸！", 22, 22, 22},
        {"从前有座山，山上有座庙，庙里有个老和尚在给小和尚讲故事，讲的是什么呢？", 22, 15, 21},
    };
    for (auto c : cases) {
        auto d = level->createDialog("blue", c.text, c.size);
        ASSERT_NE(d, nullptr);
        // The text field is found by name inside the bubble, so the art must keep a field called
        // "word".
        auto word = findAs<engine::TextField>(d.get(), "word");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text(), c.text);
        EXPECT_GE(word->fontSize(), c.least) << c.text;
        EXPECT_LE(word->fontSize(), c.most) << c.text;
        // A height of zero would satisfy the fit check below without any text having been laid
        // out.
        EXPECT_GT(word->textHeight(), 0) << c.text;
        EXPECT_LE(word->textHeight(), word->boxHeight()) << c.text;
    }
}

// Every registered level builds from a fresh store with every part and label
// its scene asks for.
class EveryLevel : public test::GameFixture {};

TEST_F(EveryLevel, BuildsWithoutArtErrors) {
    bootToTitle();
    for (const auto& e : Include::CLASS()) {
        // Clearing first means that each level answers only for its own errors, not for those of
        // the level before it.
        lines.clear();
        Game::startGame(e.name);
        EXPECT_TRUE(until("level " + e.name, 20)) << e.name << " did not build";
        // Two more seconds of play let errors appear that come after the build, from parts or
        // labels used by the opening animation.
        frames(120);
        EXPECT_EQ(artErrors(lines), std::vector<std::string>{}) << e.name;
    }
}

// A route begun, then the pause layer's replay: nothing of the old route may
// happen in the restarted level. One row a route.
struct MidRoute {
    const char* level;
    // This may hold several commands separated by newlines; the time in after starts once the last
    // of them is done.
    const char* begin;  // the play-script command that begins the route
    double after;       // seconds the route runs before the restart
    // Commands run as the restarted level comes up, for a level that plays
    // itself (a hero who sets off on his own): they keep it undecided.
    const char* hold = "";
};
// A row is one way into a route and a moment inside it. In the first, "tap bigMan" begins the
// route and the restart comes 2.5 s later, while steps are still pending. Where two rows share a
// level, they differ in the route or in the point at which it is cut.
const MidRoute MID_ROUTES[] = {
    {"GameSceneFallInLove", "tap bigMan", 2.5},
    {"GameSceneFallInLove", "tap line", 0.8},
    {"GameSceneFallInLove", "tap windows", 0.2},
    {"GameSceneFallInLove", "drag guide to guideRect", 2},
    {"GameSceneThePit", "tap tumbo", 1.2},
    {"GameSceneThePit", "tap girl", 0.8},
    {"GameSceneThePit", "tap chan", 1.8},
    {"GameSceneThePit", "drag cloud1 to sun\ndrag cloud2 to sun", 2.2},
    {"GameSceneTheGirl", "tap tumbo", 2.5},
    {"GameSceneTheGirl", "drag poster to sewer\ntap tumbo", 2.6},
    {"GameSceneTheGirl", "drag bone to tumbo", 1.5},
    {"GameSceneTheGirl", "tap bottle", 0.9},
    {"GameSceneRowing", "tap haishui", 1.5},
    {"GameSceneRowing", "wait 9\ndown 1 p1\ndown 2 p2\ndown 3 p3\nwait 1.2\nup 1\nup 2\nup 3", 1},
    {"GameSceneRowing", "wait 19", 1},
    {"GameSceneDragonQuest", "wait 2.2\ndrag axe to girl", 2},
    {"GameSceneDragonQuest", "keydown 39", 2.5},
    {"GameSceneDragonQuest", "wait 5.1\nkey 38", 1},
    {"GameSceneDragonQuest", "keydown 39\nwait 1.6\nkeyup 39\nkey 38", 1.5},
    {"GameSceneCinema", "tap pic1", 13},
    {"GameSceneCinema", "tap pic_girl", 4},
    {"GameSceneCinema", "tap pic2", 14},
    {"GameSceneCinema", "tap pic3", 15},
    {"GameSceneCinema", "tap pic_boy", 7.5},
    {"GameSceneCinema", "drag pic_girl to pic2\ndrag pic_boy to pic2", 1.5},
    {"GameSceneCinema", "drag pic_girl to pic2\ndrag pic_boy to pic2\nwait 3.2\ntap pic2", 14},
    {"GameSceneTakePhoto", "tap tumbo", 3},
    {"GameSceneTakePhoto", "drag zipaigan by -60 -60\ntap tumbo", 1},
    {"GameSceneTakePhoto", "tap man", 6},
    {"GameSceneTakePhoto", "tap head", 1},
    {"GameScenePassNotes", "tap window", 2.5},
    {"GameScenePassNotes", "tap tumbo", 3.5},
    {"GameScenePassNotes", "tap yangwei", 9},
    {"GameScenePassNotes", "drag tumbo to yangwei", 3},
    {"GameSceneOnDuty", "drag tumbo by -60 0", 0.6, "wait 1\ndown 0 tumbo\nmove 0 by -5 0"},
    {"GameSceneOnDuty", "tap yangwei", 4, "wait 1\ndown 0 tumbo\nmove 0 by -5 0"},
    {"GameSceneOnDuty", "tap tong", 3.8, "wait 1\ndown 0 tumbo\nmove 0 by -5 0"},
    {"GameSceneOnDuty", "wait 4", 2, "wait 1\ndown 0 tumbo\nmove 0 by -5 0"},
    {"GameSceneGuitar", "tap man", 4.5},
    {"GameSceneGuitar", "tap laowang", 4},
    {"GameSceneGuitar", "drag maowang by 0 -240\ndrag jita to man", 2.5},
    {"GameScenePiano", "tap gai", 1},
    {"GameScenePiano", "tap jianpan", 2.5},
    {"GameScenePiano", "tap kuzi\ntap kuzi", 5},
    {"GameScenePiano", "tap kuzi\ntap kuzi\nwait 2\ntap kuzi", 1.5},
    {"GameSceneGift", "drag ball to tumbo", 1.2},
    {"GameSceneGift", "tap boy", 1.5},
    {"GameSceneGift", "tap door", 2},
    {"GameSceneGift", "tap dog", 4},
    {"GameScenePrizeClaw", "tap yubing", 2.5},
    {"GameScenePrizeClaw", "tap prizeClaw_stand\nwait 1.5\ntap alpaca1", 0.5},
    {"GameScenePrizeClaw", "tap prizeClaw_stand\nwait 1.5\ntap bird1", 1.2},
    {"GameScenePrizeClaw", "tap prizeClaw_stand\nwait 1.5\ntap tortoise1", 2},
    {"GameScenePrizeClaw", "tap prizeClaw_stand\nwait 1.5\nshake\ntap alpaca\nwait 3.5\ntap bird\nwait 3.5\ntap tortoise", 3.6},
    {"GameSceneBear", "tap xiong", 1.5},
    {"GameSceneBear", "tap tumbo", 4},
    {"GameSceneBear", "tap fengwo", 3},
    {"GameSceneBear", "tap fengwo\ntap hu", 4},
    {"GameSceneSwing", "drag shitou by 380 -106\ntap sluo3", 2.1},
    {"GameSceneSwing", "tap luo1", 1.2},
    {"GameSceneSwing", "tap luosi2", 0.5},
    {"GameSceneSwing", "tap sm", 2.9},
    {"GameSceneSwing", "tap tumbo", 3.1},
    {"GameSceneHuKouDuoShi", "wait 6.6\ndrag belt by -150 0 in 0.1", 3},
    {"GameSceneHuKouDuoShi", "wait 6.6\ntap mipo", 1.2},
    {"GameSceneHuKouDuoShi", "wait 6.6\ntap mustard", 5.5},
    {"GameSceneHuKouDuoShi", "wait 22", 1},
    {"GameSceneTryst", "tap tizi", 2},
    {"GameSceneTryst", "tap men", 2.5},
    {"GameSceneTryst", "tap hua", 1},
    {"GameSceneTryst", "drag toufa by 0 480 in 0.5", 2.5},
    {"GameSceneSkyWheel", "wait 15.5\ntap b1\nwait 2.2\ntap b1", 2},
    {"GameSceneSkyWheel", "wait 75", 1},
    {"GameSceneWatermelon", "tap kuzi", 3},
    {"GameSceneWatermelon", "frames 70\ntap beach", 1},
    {"GameSceneWatermelon", "frames 10\ntap beach", 1.5},
    {"GameSceneWatermelon", "frames 28\ntap beach", 3},
    {"GameSceneMouse", "tap bingxiang\ndrag shupian to pingzi", 1.5},
    {"GameSceneMouse", "tap bingxiang\ndrag shupian to tumbo", 4},
    {"GameSceneMouse", "tap tong", 2.5},
    {"GameSceneMouse", "tap dog", 1.5},
    {"GameSceneFlyDuck", "wait 0.5\ndrag arrow to duckRect", 1.5, "tap pause"},
    {"GameSceneFlyDuck", "tap manRect\ntap manRect\ntap manRect", 1.6, "tap pause"},
    {"GameSceneFlyDuck", "wait 8.5", 1, "tap pause"},
    {"GameSceneTheCourageOfTrial", "drag cao to mipo", 2.2},
    {"GameSceneTheCourageOfTrial", "tap yubing", 2.5},
    {"GameSceneTheCourageOfTrial", "tap eyu", 1.8},
    {"GameSceneTheCourageOfTrial", "tap rode", 1.2},
    {"GameSceneFireworksRain", "tap ff1", 3.2},
    {"GameSceneFireworksRain", "tap ff2", 1.5},
    {"GameSceneFireworksRain", "tap ff3", 4.4},
    {"GameSceneFireworksRain", "drag ff1 to ff2\ndrag ff3 to ff2", 0.4},
    {"GameSceneFireworksRain", "drag ff1 to ff2\ndrag ff3 to ff2\nwait 1\ntap bigFF", 5},
    {"GameSceneTwoBirds", "tap man", 1, "wait 4\ntap pause\nuntil layer GamePauseLayer within 1"},
    {"GameSceneTwoBirds", "tap tumbo", 4, "wait 4\ntap pause\nuntil layer GamePauseLayer within 1"},
    {"GameSceneTwoBirds", "drag tudou by 0 -60", 0.3, "wait 4\ntap pause\nuntil layer GamePauseLayer within 1"},
    {"GameSceneTwoBirds", "drag tudou by 0 -60\nwait 2\ntap light", 1, "wait 4\ntap pause\nuntil layer GamePauseLayer within 1"},
    {"GameSceneTwoBirds", "wait 5", 2, "wait 4\ntap pause\nuntil layer GamePauseLayer within 1"},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MidRoute;
// without it a failing row would be printed as raw bytes.
void PrintTo(const MidRoute& r, std::ostream* os) { *os << r.level << ": " << r.begin; }

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class RestartMidRoute : public test::GameFixture, public ::testing::WithParamInterface<MidRoute> {};

TEST_P(RestartMidRoute, LeavesNothingOfTheOldRoute) {
    const MidRoute& c = GetParam();
    std::string tag = c.level;
    // The script plays the level, begins the route, waits, opens the pause layer and taps replay.
    // It then watches the restarted level for 20 s, time for a leftover timer to fire. A win or a
    // loss in that time can only come from the old route, as hold keeps the new level undecided.
    std::string text = "start " + tag + "\nuntil level " + tag + " within 20\nwait 0.5\n" + c.begin + "\nwait " +
                       std::to_string(c.after) +
                       "\ntap pause\nuntil layer GamePauseLayer within 1\nwait 1\ntap f5\n"
                       "until level " + tag + " within 5\n" + c.hold + "\nwait 20\n"
                       "expect outcome none\nexpect unseen gameWin\nexpect unseen gameOver\n";
    auto parsed = automation::parseScript(text);
    ASSERT_TRUE(std::holds_alternative<automation::Script>(parsed));
    // The fixture's game is destroyed first; a plain assignment would build the new one while the
    // old one was still alive.
    app.reset();
    app::Options o;
    o.headless = true;
    o.data = MIPO_TEST_DATA_DIR;
    // A fixed seed gives a row the same random choices on each run.
    o.seed = 1;
    app = std::make_unique<app::App>(o);
    std::FILE* out = std::tmpfile();
    automation::ScriptRunner runner(*app, out);
    // The sink is set before boot so that the runner also hears the events of starting up.
    app->setEventSink([&](long long f, const std::string& l) { runner.onEvent(f, l); });
    app->boot();
    int rc = runner.run(std::get<automation::Script>(parsed));
    // The game belongs to the fixture and outlives the runner, which the sink refers to, so the
    // sink is taken away here.
    app->setEventSink(nullptr);
    // The stream was written until now, and C requires a reposition before it is read.
    std::rewind(out);
    std::string printed;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) printed += buf;
    std::fclose(out);
    EXPECT_EQ(rc, 0) << c.level << " / " << c.begin << "\n" << printed;
}

INSTANTIATE_TEST_SUITE_P(Levels, RestartMidRoute, ::testing::ValuesIn(MID_ROUTES),
                         [](const ::testing::TestParamInfo<MidRoute>& info) {
                             // Several rows share a level, so the index keeps the names unique, as
                             // in GameSceneFallInLove_0 and GameSceneFallInLove_1. Inserting a row
                             // renumbers those after it.
                             return std::string(info.param.level) + "_" + std::to_string(info.index);
                         });
