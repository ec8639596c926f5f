// The asset check: everything the game's code asks of its data must be there.
//
// - Level tables: every sound a level's sound.xml names exists (its own
//   sounds as <Tag>/sound/<name>.mp3 and listed by the level so that they are
//   loaded; "common/N" with N from 1 to 41 as CommonSound/common_sound_<N-1>.mp3),
//   ids are integers without repeats, every playEffect(N) of the level has its
//   id, tips.xml holds tips1..tips3, and the data paths the level names exist.
// - Linkage names: the literal arguments of createMovieClip / createImage /
//   createSprite / createButton (with the prefix rule), createCommonImg /
//   createCommonMovieClip, createDialog, Bundle::create / createMovieClip,
//   view::menuArt / menuMovie, createWidgetBox / Image / Clip, and any other
//   literal that is a whole linkage name ("spr_win"), exist with the kind the
//   call creates in the bundle that answers: a level's own bundle and then the
//   shared ones; a screen's named bundles; otherwise the shared bundles.
// - Instance names given to findByName / findAs / view::part / view::setShown /
//   childByName / elementByName (also through a local lambda that returns a
//   findAs or findByName of its argument, and range loops over a braced list of
//   literals handed to one) exist in some symbol of those bundles, unless the
//   same file gives an object that name itself with setName("name").
// - Labels of gotoAndPlay / gotoAndStop("label") exist on the clip the
//   receiver holds when the file shows where it came from (a lookup or a
//   creation with a literal, or a range loop over such variables), else on some
//   clip of those bundles. Frames of addScript(mc, N, ...) lie inside that clip
//   (or, when unknown, inside some clip of those bundles).
//
// Limits of the scan (a regex scan of comment-stripped sources): names built at
// run time ("tips" + n), ternaries (a ? "x" : "y", except whole linkage names
// caught as literals), names passed through functions other than the local
// lambdas above, raw string literals and macros are not followed; a variable's
// origin is taken from any assignment to that name in the file, whatever its
// scope; names that screens compare pressed buttons against are not checked.
//
// A miss that is known and accepted for now goes into KNOWN_MISSES with its
// reason; an entry that no longer matches a miss fails the test too, so the
// list only holds what is still missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/AssetCheck.h"

using namespace mipo::assetcheck;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> SHARED = {"CommonMenu", "CommonShop", "LevelCommonMenu"};

// Miss key → why it is accepted for now.
const std::map<std::string, std::string> KNOWN_MISSES = {};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AssetCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path root = MIPO_SOURCE_DIR;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root / "src" / "game"))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        scans_ = new std::vector<SourceScan>;
        for (const auto& f : files) scans_->push_back(scanSource(fs::relative(f, root).generic_string(), readText(f)));

        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataRoot = MIPO_TEST_DATA_DIR;
        engine_ = new engine::Engine(cfg);
        auto& a = engine_->assets();
        a.enqueueBundle("CommonMenu", {"CommonMenu/CommonMenu.xml", "CommonMenu/CommonMenu.bytes", "CommonMenu/CommonMenu.atf"});
        a.enqueueBundle("CommonShop", {"CommonShop/CommonShop.xml", "CommonShop/CommonShop.bytes", "CommonShop/CommonShop.atf"});
        std::vector<std::string> common;
        const fs::path big = fs::path(MIPO_TEST_DATA_DIR) / "LevelCommonMenu" / "big_images";
        if (fs::is_directory(big))
            for (const auto& e : fs::directory_iterator(big))
                common.push_back("LevelCommonMenu/big_images/" + e.path().filename().string());
        for (const char* ext : {".xml", ".png", ".bytes"}) common.push_back(std::string("LevelCommonMenu/LevelCommonMenu") + ext);
        a.enqueueBundle("LevelCommonMenu", common);
        // Each level's bundle with the loose pictures its source lists.
        for (const auto& s : *scans_) {
            const std::string& t = s.levelTag;
            if (t.empty() || !fs::exists(fs::path(MIPO_TEST_DATA_DIR) / t / (t + ".bytes"))) continue;
            std::vector<std::string> paths = {t + "/" + t + ".xml", t + "/" + t + ".bytes", t + "/" + t + ".png"};
            for (const auto& ask : s.asks)
                if (ask.kind == Ask::DataFile && ask.name.rfind(t + "/big_images/", 0) == 0) paths.push_back(ask.name);
            a.enqueueBundle(t, paths);
        }
        bool done = false;
        ASSERT_TRUE(a.loadQueue([&](double r) { done = r >= 1; }));
        for (int guard = 0; !done && guard < 10000; ++guard) a.advance();
        ASSERT_TRUE(done);
        art_ = new std::map<std::string, ArtIndex>;
        for (const auto& b : a.bundles()) (*art_)[b->name()] = indexBundle(b);
    }
    static void TearDownTestSuite() {
        delete art_;
        delete scans_;
        delete engine_;
        art_ = nullptr;
        scans_ = nullptr;
        engine_ = nullptr;
    }

    static const SourceScan& scanOf(const std::string& file) {
        for (const auto& s : *scans_)
            if (s.file == file) return s;
        ADD_FAILURE() << "no scan of " << file;
        static SourceScan none;
        return none;
    }

    static engine::Engine* engine_;
    static std::vector<SourceScan>* scans_;
    static std::map<std::string, ArtIndex>* art_;
};

engine::Engine* AssetCheckTest::engine_ = nullptr;
std::vector<SourceScan>* AssetCheckTest::scans_ = nullptr;
std::map<std::string, ArtIndex>* AssetCheckTest::art_ = nullptr;

bool has(const SourceScan& s, Ask::Kind kind, const std::string& name, const std::string& via = "") {
    for (const auto& a : s.asks)
        if (a.kind == kind && a.name == name && (via.empty() || a.via == via)) return true;
    return false;
}

std::set<std::string> keys(const std::vector<Miss>& misses) {
    std::set<std::string> out;
    for (const auto& m : misses) out.insert(m.key);
    return out;
}

TEST_F(AssetCheckTest, EverythingTheCodeAsksForExists) {
    std::vector<Miss> misses;
    std::set<std::string> levels;
    for (const auto& s : *scans_) {
        auto m = checkArt(s, *art_, SHARED);
        misses.insert(misses.end(), m.begin(), m.end());
        if (!s.levelTag.empty()) {
            levels.insert(s.levelTag);
            auto d = checkLevelData(MIPO_TEST_DATA_DIR, s.levelTag, &s);
            misses.insert(misses.end(), d.begin(), d.end());
        }
    }
    // Tables shipped for a level without code yet.
    for (const auto& e : fs::directory_iterator(MIPO_TEST_DATA_DIR)) {
        std::string tag = e.path().filename().string();
        if (!e.is_directory() || levels.count(tag)) continue;
        if (!fs::exists(e.path() / "sound.xml") && !fs::exists(e.path() / "tips.xml")) continue;
        auto d = checkLevelData(MIPO_TEST_DATA_DIR, tag, nullptr);
        misses.insert(misses.end(), d.begin(), d.end());
    }

    std::string report;
    std::set<std::string> seen;
    for (const auto& m : misses) {
        seen.insert(m.key);
        if (!KNOWN_MISSES.count(m.key)) report += "\n  " + m.key + "    [" + m.detail + "]";
    }
    EXPECT_TRUE(report.empty()) << "Missing assets:" << report;
    std::string stale;
    for (const auto& [key, why] : KNOWN_MISSES)
        if (!seen.count(key)) stale += "\n  " + key;
    EXPECT_TRUE(stale.empty()) << "KNOWN_MISSES entries that no longer miss (remove them):" << stale;
}

// The scan must keep seeing the real code; an empty scan would pass anything.
TEST_F(AssetCheckTest, ScanFollowsTheGameSources) {
    const auto& level = scanOf("src/game/level/GameSceneFallInLove.cpp");
    EXPECT_EQ(level.levelTag, "GameSceneFallInLove");
    EXPECT_TRUE(has(level, Ask::Linkage, "spr_game"));
    EXPECT_TRUE(has(level, Ask::Linkage, "img_b1"));       // createCommonImg("b1")
    EXPECT_TRUE(has(level, Ask::Label, "love", "man"));
    EXPECT_TRUE(has(level, Ask::Label, "normal", "girl"));  // for (auto& mc : {man, girl, ...})
    EXPECT_TRUE(level.listsTables);
    EXPECT_NE(std::find(level.ownSounds.begin(), level.ownSounds.end(), "water"), level.ownSounds.end());

    const auto& tips = scanOf("src/game/view/GameTipsLayer.cpp");
    EXPECT_TRUE(has(tips, Ask::Instance, "tips_select2"));  // for (const char* n : {...}) view::part(main, n)
    EXPECT_TRUE(tips.bundles.count("CommonMenu"));
    EXPECT_TRUE(has(scanOf("src/game/store/CommonShop.cpp"), Ask::Linkage, "mc_shop"));
    EXPECT_TRUE(has(scanOf("src/game/view/GameOverLayer.cpp"), Ask::Linkage, "spr_failure"));
    EXPECT_TRUE(has(scanOf("src/game/utils/GameLoadingEffect.cpp"), Ask::Label, "open", "_movie"));

    std::size_t total = 0;
    for (const auto& s : *scans_) total += s.asks.size();
    EXPECT_GT(total, 100u);
    for (const auto& b : SHARED) EXPECT_TRUE(art_->count(b)) << b;
}

// Faults planted in a level's source must each be named.
TEST_F(AssetCheckTest, NamesEveryKindOfMiss) {
    const std::string src = R"cpp(
        void GameSceneFallInLove::onInit() {
            auto game = createSprite("nothere");                  // spr_nothere
            auto clip = [this](const char* n) { return findAs<engine::MovieClip>(game.get(), n); };
            auto man = clip("man");
            auto ghost = clip("ghost");
            auto own = findByName(game.get(), "madeHere");
            game->setName("madeHere");
            man->gotoAndPlay("moonwalk");
            addScript(man, 9999, [] {});
            auto boom = createCommonMovieClip("mc_nope");
            playEffect(99);
            auto d = createDialog("purple", "hi");
            // createSprite("commented") is not code
        }
    )cpp";
    SourceScan s = scanSource("src/game/level/GameSceneFallInLove.cpp", src);
    auto got = keys(checkArt(s, *art_, SHARED));
    for (const char* want : {"GameSceneFallInLove.cpp: linkage spr_nothere", "GameSceneFallInLove.cpp: instance ghost",
                             "GameSceneFallInLove.cpp: label moonwalk on man", "GameSceneFallInLove.cpp: frame 9999 of man",
                             "GameSceneFallInLove.cpp: linkage mc_nope", "GameSceneFallInLove.cpp: label purple on mc_Dialog",
                             "GameSceneFallInLove.cpp: instance purple_box"})
        EXPECT_TRUE(got.count(want)) << want;
    EXPECT_FALSE(got.count("GameSceneFallInLove.cpp: instance man"));
    EXPECT_FALSE(got.count("GameSceneFallInLove.cpp: instance madeHere"));
    EXPECT_FALSE(got.count("GameSceneFallInLove.cpp: linkage spr_commented"));
    EXPECT_EQ(got.size(), 7u);

    auto data = keys(checkLevelData(MIPO_TEST_DATA_DIR, "GameSceneFallInLove", &s));
    EXPECT_TRUE(data.count("GameSceneFallInLove: effect 99"));
}

TEST(AssetCheckTables, NamesBadSoundAndTipsEntries) {
    const fs::path dir = fs::path(::testing::TempDir()) / "mipo_assetcheck_tables";
    const fs::path lv = dir / "GameSceneLv";
    fs::remove_all(dir);
    fs::create_directories(lv / "sound");
    fs::create_directories(dir / "CommonSound");
    std::ofstream(dir / "CommonSound" / "common_sound_6.mp3") << "x";
    std::ofstream(lv / "sound" / "door.mp3") << "x";
    std::ofstream(lv / "sound" / "bell.mp3") << "x";
    std::ofstream(lv / "sound.xml") << R"(<sound>
        <item id="1" sound="common/07"/>
        <item id="2" sound="common/42"/>
        <item id="3" sound="common/8"/>
        <item id="4" sound="door"/>
        <item id="4" sound="bell"/>
        <item id="x" sound="door"/>
        <item id="6" sound="creak"/>
    </sound>)";
    std::ofstream(lv / "tips.xml") << R"(<tips><item id="tips1" message="a"/><item id="tips2" message=""/></tips>)";

    SourceScan s = scanSource("src/game/level/GameSceneLv.cpp",
                              R"(GameSceneLv::GameSceneLv() : LevelRef(TAG, levelAssets(TAG, {"door", "creak"})) {}
                                 void f() { playEffect(4); playEffect(5); })");
    auto got = keys(checkLevelData(dir, "GameSceneLv", &s));
    const std::set<std::string> want = {
        "GameSceneLv: sound common/42",      "GameSceneLv: sound common/8", "GameSceneLv: sound id 4 twice",
        "GameSceneLv: sound bell not loaded", "GameSceneLv: sound id x",     "GameSceneLv: sound creak",
        "GameSceneLv: tips tips2 empty",      "GameSceneLv: tips tips3",     "GameSceneLv: effect 5",
        "GameSceneLv: file GameSceneLv/sound/creak.mp3"};
    EXPECT_EQ(got, want);

    fs::remove(lv / "tips.xml");
    EXPECT_TRUE(keys(checkLevelData(dir, "GameSceneLv", &s)).count("GameSceneLv: tips.xml missing"));
    fs::remove_all(dir);
}

TEST(AssetCheckScan, PrefixRuleAndComments) {
    EXPECT_EQ(applyPrefix("img_", "fireball"), "img_fireball");
    EXPECT_EQ(applyPrefix("img_", "img_fireball"), "img_fireball");
    EXPECT_EQ(applyPrefix("mc_", "big_boom"), "big_boom");
    EXPECT_EQ(stripComments("a(\"//x\"); // c\n/* b\n */ d"), "a(\"//x\");     \n    \n    d");
}

}  // namespace
