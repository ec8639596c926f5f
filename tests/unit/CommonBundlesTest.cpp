// The shared art as the game loads it at boot: every linkage name, instance
// name and frame label that the screens and levels address must be there,
// so that missing art fails here and not in play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"

using namespace engine;

namespace {

// Loads the shared bundles, icons and boot picture once through a headless engine, then checks
// them against the names, kinds and sizes the game depends on. The engine is static and shared by
// the tests of the suite, so each test creates its own instances from the bundles and disposes of
// them afterwards. A table drives the check of named parts, with a recursive search that looks
// through nested containers and clip frames. The remaining tests play or position single clips to
// check their labels, timing and coverage of the stage.
const char* const BIG_IMAGES[] = {"img_y5", "img_y4", "img_y3", "img_y2", "img_y1", "img_right", "img_manDie", "img_light",
                                  "img_left", "img_fight2", "img_fight1", "img_bgYellow", "img_bgGreen", "img_b2", "img_b1"};

class CommonBundlesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, since loading is the slow part. An ASSERT here returns from
    // this function alone, so the steps after a failure are skipped.
    static void SetUpTestSuite() {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.dataRoot = MIPO_TEST_DATA_DIR;
        cfg.deviceWidth = 1413;
        cfg.deviceHeight = 795;
        // Owned by the suite through a raw pointer and released in TearDownTestSuite.
        engine_ = new Engine(cfg);
        AssetManager& a = engine_->assets();
        // The boot queue's own paths: ".atf" names resolve to the PNG beside them.
        a.enqueueBundle("CommonMenu", {"CommonMenu/CommonMenu.xml", "CommonMenu/CommonMenu.bytes", "CommonMenu/CommonMenu.atf"});
        a.enqueueBundle("CommonShop", {"CommonShop/CommonShop.xml", "CommonShop/CommonShop.bytes", "CommonShop/CommonShop.atf"});
        std::vector<std::string> level;
        // Each big picture is listed as a file of its own; its base name later serves as its
        // linkage name in the bundle.
        for (const char* n : BIG_IMAGES) level.push_back(std::string("LevelCommonMenu/big_images/") + n + ".png");
        for (const char* ext : {".xml", ".png", ".bytes"}) level.push_back(std::string("LevelCommonMenu/LevelCommonMenu") + ext);
        a.enqueueBundle("LevelCommonMenu", level);
        // Queued without a bundle, so these are looked up directly by base name: "icon/7.png" is
        // found later as texture "7".
        for (int i = 1; i <= 24; ++i) a.enqueue("icon/" + std::to_string(i) + ".png");
        a.enqueue("loading.png");
        bool done = false;
        // The callback writes to the local done, which is why the loop below has to finish within
        // this function.
        ASSERT_TRUE(a.loadQueue([&](double r) { done = r >= 1; }));
        // The queue moves on only when advance() is called. The limit of 1000 steps turns a load
        // that never completes into a failure and not a hang.
        for (int guard = 0; !done && guard < 1000; ++guard) a.advance();
        ASSERT_TRUE(done);
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }

    static BundlePtr bundle(const std::string& name) { return engine_->assets().bundle(name); }

    // A named object anywhere below `root`, on any frame of the clips on the way.
    static DisplayObjectPtr find(const DisplayObjectPtr& root, const std::string& name) {
        auto c = std::dynamic_pointer_cast<Container>(root);
        // Ends the recursion at objects that cannot have children. The root's own name is never
        // compared.
        if (!c) return nullptr;
        std::vector<DisplayObjectPtr> kids = c->children();
        // elements() replaces children() for clips so that a part is found even when the clip's
        // current frame does not show it.
        if (auto mc = std::dynamic_pointer_cast<MovieClip>(root)) kids = mc->elements();
        for (auto& k : kids)
            if (k->name() == name) return k;
        // Goes deeper only after all direct children have failed to match, so with a repeated name
        // the one nearer the root on this path wins.
        for (auto& k : kids)
            if (auto hit = find(k, name)) return hit;
        return nullptr;
    }

    static Engine* engine_;
};

Engine* CommonBundlesTest::engine_ = nullptr;

enum class Part { Button, Text, Clip, Image, Any };

// The casts also accept derived classes. A null object fails every kind except Any, so callers
// must test for null themselves.
bool isPart(const DisplayObjectPtr& o, Part p) {
    switch (p) {
        case Part::Button: return std::dynamic_pointer_cast<Button>(o) != nullptr;
        case Part::Text: return std::dynamic_pointer_cast<TextField>(o) != nullptr;
        case Part::Clip: return std::dynamic_pointer_cast<MovieClip>(o) != nullptr;
        case Part::Image: return std::dynamic_pointer_cast<Image>(o) != nullptr;
        case Part::Any: return true;
    }
    return false;
}

// One symbol the game creates by name, with the parts it addresses inside it. With an empty parts
// list only the symbol's presence, kind and width are checked.
struct Named {
    const char* bundle;
    const char* linkage;
    SymbolKind kind;
    std::vector<std::pair<const char*, Part>> parts;
};

constexpr auto B = Part::Button;
constexpr auto T = Part::Text;
constexpr auto C = Part::Clip;
constexpr auto I = Part::Image;
// For parts such as "loadTxt" and "gold", where only presence is checked and any display class
// will do.
constexpr auto A = Part::Any;

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<Named>& namedArt() {
    static const std::vector<Named> table = {
        {"CommonMenu", "mc_loading", SymbolKind::MovieClip, {{"loadTxt", A}, {"txt", T}}},
        {"CommonMenu", "mc_home", SymbolKind::MovieClip,
         {{"playBtn", B}, {"setting", B}, {"idea", B}, {"feedback", B}, {"moreGame", B}, {"titlevemto", I}}},
        {"CommonMenu", "spr_menu", SymbolKind::Sprite, {{"role", C}}},
        {"CommonMenu", "spr_state", SymbolKind::Sprite,
         {{"pause", B}, {"skip", B}, {"strategy", B}, {"tips", B}, {"gold", A}, {"goldTxt", T}}},
        {"CommonMenu", "spr_proload", SymbolKind::Sprite,
         {{"levelName", T}, {"message", T}, {"zuozhe", T}, {"back", B}, {"start", B}}},
        {"CommonMenu", "spr_win", SymbolKind::Sprite, {{"overText", T}, {"menu", B}, {"f5", B}, {"next", B}, {"showoff", B}}},
        {"CommonMenu", "spr_failure", SymbolKind::Sprite, {{"overText", T}, {"menu", B}, {"f5", B}, {"help", B}}},
        {"CommonMenu", "spr_allPass", SymbolKind::Sprite,
         {{"seal", C}, {"lossTimes", T}, {"time", T}, {"minute", T}, {"home", B}, {"share", B}, {"more", B}}},
        {"CommonMenu", "spr_setting_web", SymbolKind::Sprite,
         {{"close", B}, {"about", B}, {"tousu", B}, {"music_close", B}, {"music_open", B}}},
        {"CommonMenu", "spr_about", SymbolKind::Sprite, {{"back", B}, {"list", C}, {"mianze", I}, {"weChat", I}}},
        {"CommonMenu", "spr_idea", SymbolKind::Sprite, {{"close", B}, {"content", T}}},
        {"CommonMenu", "spr_quit", SymbolKind::Sprite, {{"content", T}, {"quit", B}, {"cancel", B}}},
        {"CommonMenu", "s9_toast", SymbolKind::NineSlice, {}},
        {"CommonMenu", "spr_level", SymbolKind::Sprite, {{"back", B}, {"weChatLogo", A}}},
        {"CommonMenu", "spr_selectCell", SymbolKind::Sprite, {{"levelName", T}, {"levelNum", T}, {"bg", I}, {"lock", I}}},
        {"CommonMenu", "img_star1", SymbolKind::Image, {}},
        {"CommonMenu", "img_star2", SymbolKind::Image, {}},
        {"CommonMenu", "btn_leftRight", SymbolKind::Button, {}},
        {"CommonMenu", "spr_unpass", SymbolKind::Sprite, {{"content", T}, {"close", B}, {"sure", B}}},
        {"CommonMenu", "spr_pause", SymbolKind::Sprite,
         {{"back", B}, {"home", B}, {"f5", B}, {"music_close", B}, {"music_open", B}}},
        {"CommonMenu", "spr_tipsLayer", SymbolKind::Sprite,
         {{"tips1", B}, {"tips2", B}, {"tips3", B}, {"buy", B}, {"share", B}, {"close", B}, {"tips_select1", I},
          {"tips_select2", I}, {"tips_select3", I}, {"lock2", I}, {"lock3", I}, {"tipsWord", T}, {"buyTxt", T},
          {"tipsWord1", T}, {"tipsWord2", T}, {"tipsWord3", T}}},
        {"CommonMenu", "mc_Dialog", SymbolKind::MovieClip, {{"word", T}, {"blue_box", I}, {"green_box", I}, {"orange_box", I}}},
        {"CommonMenu", "s9_dialog_box", SymbolKind::NineSlice, {}},
        {"CommonMenu", "s9_name", SymbolKind::NineSlice, {}},
        {"CommonMenu", "mc_next", SymbolKind::MovieClip, {}},
        {"CommonMenu", "img_xunijian", SymbolKind::Image, {}},
        {"CommonShop", "mc_shop", SymbolKind::MovieClip, {{"video", B}, {"share", B}, {"book", B}, {"mf", A}}},
        {"LevelCommonMenu", "mc_boom", SymbolKind::MovieClip, {}},
        {"LevelCommonMenu", "mc_angry", SymbolKind::MovieClip, {}},
    };
    return table;
}

TEST_F(CommonBundlesTest, EveryNamedPartIsThere) {
    for (const Named& n : namedArt()) {
        // Adds bundle and linkage to each failure, because the message about a part names only the
        // part.
        SCOPED_TRACE(std::string(n.bundle) + " " + n.linkage);
        auto b = bundle(n.bundle);
        ASSERT_TRUE(b) << "bundle not loaded";
        // A missing symbol ends the whole test, so later rows are not looked at; a missing part
        // below is only noted, and the loop goes on.
        ASSERT_TRUE(b->has(n.linkage, n.kind)) << "missing or of another kind";
        auto o = b->create(n.linkage);
        ASSERT_TRUE(o);
        // Catches a symbol that exists but has nothing to draw.
        EXPECT_GT(o->width(), 0);
        for (auto& [name, part] : n.parts) {
            auto c = find(o, name);
            EXPECT_TRUE(c && isPart(c, part)) << "part '" << name << "' missing or of the wrong kind";
        }
        o->dispose();
    }
}

TEST_F(CommonBundlesTest, BigPicturesAndIconsLoad) {
    auto b = bundle("LevelCommonMenu");
    ASSERT_TRUE(b);
    for (const char* n : BIG_IMAGES) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(b->has(n, SymbolKind::Image));
        auto t = b->texture(n);
        ASSERT_TRUE(t);
        EXPECT_GT(t->width(), 50);
    }
    // The two backgrounds cover the widest stage.
    for (const char* n : {"img_bgYellow", "img_bgGreen"}) {
        // Measured against a stage 1500 wide, which is more than the 1413 this fixture's engine is
        // set up with.
        EXPECT_GE(b->texture(n)->width(), 1500) << n;
        EXPECT_GE(b->texture(n)->height(), 795) << n;
    }
    AssetManager& a = engine_->assets();
    for (int i = 1; i <= 24; ++i) {
        auto t = a.texture(std::to_string(i));
        ASSERT_TRUE(t) << "icon " << i;
        EXPECT_EQ(t->width(), t->height()) << "icon " << i;
    }
    auto boot = a.texture("loading");
    ASSERT_TRUE(boot);
    // 16:9 is about 1.778; a picture of 1280 by 720 fits, one of 4:3 (1.333) does not.
    EXPECT_NEAR(boot->width() / boot->height(), 16.0 / 9.0, 0.01);
}

TEST_F(CommonBundlesTest, DialogBubbleHasAFramePerColour) {
    auto mc = bundle("CommonMenu")->createMovieClip("mc_Dialog");
    ASSERT_TRUE(mc);
    for (const char* colour : {"blue", "green", "orange"}) {
        ASSERT_TRUE(mc->gotoAndStop(colour)) << colour;
        // childByName and not find(): find() would also accept a box that sits on another colour's
        // frame.
        auto box = mc->childByName(std::string(colour) + "_box");
        EXPECT_TRUE(box) << colour << ": its box is not on its frame";
        EXPECT_TRUE(mc->childByName("word")) << colour;
    }
    mc->dispose();
}

// The curtain is positioned by its width at x = stage width / 2 - width / 2,
// y = 0; "open" must end covering the widest stage and "close" must end off it,
// each signalling completion instead of looping.
TEST_F(CommonBundlesTest, CurtainCoversThenClearsTheStage) {
    auto mc = bundle("CommonMenu")->createMovieClip("mc_loading");
    ASSERT_TRUE(mc);
    // Taken before anything plays, since both the placement and the coverage check build on this
    // width.
    const double width = mc->width();
    EXPECT_GE(width, 1600);
    engine_->stage().addChild(mc);
    // For a clip 1600 wide this gives x = 750 - 800 = -50, so art starting at the clip's left edge
    // overhangs the stage by 50 on both sides.
    mc->setPosition(1500 / 2.0 - width / 2, 0);
    int completions = 0;
    mc->setOnComplete([&] { ++completions; });

    // Plays from a label until the first completion, for at most 200 steps of 1/60 s, about 3.3 s.
    // The label check at the end makes sure the clip stopped inside its own segment and did not
    // run on into the next. An ASSERT in here leaves only the lambda, not the test.
    auto playSegment = [&](const char* label) {
        completions = 0;
        ASSERT_TRUE(mc->gotoAndPlay(label)) << label;
        for (int i = 0; i < 200 && completions == 0; ++i) mc->advance(1.0 / 60);
        EXPECT_EQ(completions, 1) << label << " did not end";
        EXPECT_EQ(mc->currentLabel(), label);
    };
    // "open" runs up to the frame where "close" begins, so "close" must come later: labels at 0
    // and 20 give a length of 20. The last segment is measured to the end of the clip.
    const int openLength = mc->labelFrame("close") - mc->labelFrame("open");
    EXPECT_GE(openLength, 15);
    EXPECT_LE(openLength, 40);
    EXPECT_GE(mc->totalFrames() - mc->labelFrame("close"), 15);

    playSegment("open");
    Rect covered = mc->boundsIn(&engine_->stage());
    EXPECT_LE(covered.x, 0);
    EXPECT_LE(covered.y, 0);
    EXPECT_GE(covered.x + covered.width, 1500);
    EXPECT_GE(covered.y + covered.height, 795);
    auto txt = std::dynamic_pointer_cast<TextField>(find(mc, "txt"));
    ASSERT_TRUE(txt);
    // The progress text must lie fully within the stage's height while the curtain covers it.
    Rect t = txt->boundsIn(&engine_->stage());
    EXPECT_GT(t.y, 0);
    EXPECT_LT(t.y + t.height, 795);

    playSegment("close");
    Rect cleared = mc->boundsIn(&engine_->stage());
    // A bottom edge at or above y = 0 means the curtain has left over the top.
    EXPECT_LE(cleared.y + cleared.height, 0) << "the curtain still hangs into the stage";
    // The stage lets go of the clip first; mc still holds it, so dispose() acts on a living
    // object.
    engine_->stage().removeChild(mc.get());
    mc->dispose();
}

TEST_F(CommonBundlesTest, SealPlaysFromAction) {
    auto all = bundle("CommonMenu")->create("spr_allPass");
    auto seal = std::dynamic_pointer_cast<MovieClip>(find(all, "seal"));
    ASSERT_TRUE(seal);
    // Frame 0 is a valid place for the label, hence "at least 0" and not "above 0".
    EXPECT_GE(seal->labelFrame("action"), 0);
    all->dispose();
}

}  // namespace
