// The art packer: bundle descriptions with shared libraries, textures drawn
// below the bundle's scale, anchors, clip flags and loose picture lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BundleSource.hpp"
#include "Packer.hpp"

namespace fs = std::filesystem;
using mipo::packer::BundleSource;
using mipo::packer::PackError;
using mipo::packer::Packer;
using nlohmann::json;

namespace {

// The view box equals the size, 400 x 200, so one document unit is one unit in the tests'
// arithmetic. Each shape has its own id, so a description can pick it out alone; "wide" measures
// 200 x 100 and "box" starts at (10, 20), the numbers that the size and pivot checks rest on.
const char* SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">
  <rect id="box" x="10" y="20" width="40" height="30" fill="#ff0000"/>
  <rect id="wide" x="100" y="0" width="200" height="100" fill="#00ff00"/>
  <circle id="dot" cx="350" cy="150" r="10" fill="#0000ff"/>
</svg>)";

// Gives each test a folder of its own with a bundle B and, beside it, a library kit, both holding
// the same drawing. Tests add descriptions as text, pack into root/out and read the result back
// from disk.
class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("mipo-packer-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and test name can repeat from one run to the next, so leftovers of an
        // interrupted run are cleared before the folders are made.
        fs::remove_all(root);
        fs::create_directories(root / "B");
        fs::create_directories(root / "kit");
        write("B/art.svg", SVG);
        write("kit/kit.svg", SVG);
    }
    void TearDown() override { fs::remove_all(root); }

    // The folder of rel must already exist, because a file stream creates none. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before the packer
    // reads it.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, which json::parse in pack() then rejects
    // with an exception.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces B/bundle.json with desc and packs it, so a later call in the same test starts from
    // the new description. The output files take the bundle folder's name: B.bytes is returned
    // parsed, while B.xml beside it is read by the tests themselves.
    json pack(const std::string& desc) {
        write("B/bundle.json", desc);
        std::ostringstream log;
        Packer::packBundle(root / "B", root / "out", log);
        return json::parse(read(root / "out" / "B.bytes"));
    }

    fs::path root;
};

TEST_F(PackerTest, IncludesMatchingLibraryPiecesWithWhatTheyContain) {
    write("kit/library.json", R"({"symbols": {
        "img_hero_a": {"svg": "kit.svg", "id": "box", "anchor": [30, 50]},
        "img_hero_b": {"svg": "kit.svg", "id": "dot"},
        "img_other":  {"svg": "kit.svg", "id": "wide"},
        "spr_pair":   {"children": [{"symbol": "img_other"}, {"symbol": "img_hero_b"}]}}})");
    // The pattern picks img_hero_a and img_hero_b, and spr_pair is named outright. Nothing asks
    // for img_other: it has to come along because spr_pair holds it as a child.
    json out = pack(R"({"scale": 1, "include": [{"from": "kit", "symbols": ["img_hero_*", "spr_pair"]}],
                        "symbols": {"img_own": {"svg": "art.svg", "id": "box"}}})");
    const json& s = out["symbols"];
    for (const char* n : {"img_hero_a", "img_hero_b", "img_other", "spr_pair", "img_own"}) EXPECT_TRUE(s.contains(n)) << n;
    // The anchor is a document point that becomes the pivot: box ink starts at (10, 20).
    EXPECT_EQ(s["img_hero_a"]["pivotX"], 20);
    // Across it is 30 - 10 = 20, and down 50 - 20 = 30.
    EXPECT_EQ(s["img_hero_a"]["pivotY"], 30);
    std::string xml = read(root / "out" / "B.xml");
    EXPECT_NE(xml.find("name=\"img_other\""), std::string::npos);

    // Bad includes name the fault.
    struct Case { const char* desc; const char* says; };
    // In order: a pattern that no library symbol fits, a library path that climbs out with "..",
    // and a name that is both included and defined by the bundle itself.
    for (const Case& c : {Case{R"({"include": [{"from": "kit", "symbols": ["mc_*"]}], "symbols": {}})", "nothing that matches"},
                          Case{R"({"include": [{"from": "../kit", "symbols": ["*"]}], "symbols": {}})", "folder beside"},
                          Case{R"({"include": [{"from": "kit", "symbols": ["img_other"]}],
                                   "symbols": {"img_other": {"svg": "art.svg", "id": "box"}}})", "clashes"}}) {
        write("B/bundle.json", c.desc);
        try {
            // Loading alone must throw, with no packing needed; the failure after it is reached
            // only when the description was accepted.
            BundleSource::load(root / "B");
            ADD_FAILURE() << "accepted: " << c.desc;
        } catch (const PackError& e) {
            // Only a fragment of the message is looked for, so the rest of its wording is free to
            // change.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(PackerTest, TexturesAreDrawnSmallerAndPlacedAtTheirDesignSize) {
    json out = pack(R"({"scale": 2, "symbols": {
        "tex_bg": {"svg": "art.svg", "id": "wide", "bounds": [100, 0, 200, 100], "resolution": 0.5},
        "spr_screen": {"children": [{"texture": "tex_bg", "x": 5, "scale": 1.5}]},
        "mc_once": {"loop": false, "layers": [{"child": {"texture": "tex_bg"}, "keys": [{"frame": 0, "scale": 2}, {"frame": 3}]}]}}})");
    const json& s = out["symbols"];
    EXPECT_FALSE(s.contains("tex_bg")) << "a texture is no symbol";
    // Drawn at 2 x 0.5 = 1 pixel a unit: 200 x 100 pixels, which at the atlas scale 2 is 100 x 50 units.
    std::string xml = read(root / "out" / "B.xml");
    // The search text stops after x=" because the place in the atlas is up to the packer.
    EXPECT_NE(xml.find(R"(name="tex_bg" x=")"), std::string::npos);
    EXPECT_NE(xml.find(R"(width="200" height="100")"), std::string::npos);
    const json& c = s["spr_screen"]["children"][0];
    EXPECT_EQ(c["texture"], "tex_bg");
    EXPECT_EQ(c["scaleX"], 3);  // 1.5 for the artist x 2 for the halved resolution
    EXPECT_EQ(c["x"], 5);
    EXPECT_EQ(s["mc_once"]["loop"], false);
    // The scale of 2 keyed at frame 0 is also multiplied by 2 for the halved resolution, which
    // gives 4. Animation keys thus need the same correction as the plain child above.
    EXPECT_EQ(s["mc_once"]["frames"][0][0][3], 4);

    // Here spr_a asks for tex_bg under "symbol" instead of "texture", and loading must refuse it.
    write("B/bundle.json", R"({"symbols": {"tex_bg": {"svg": "art.svg", "id": "wide"},
                                "spr_a": {"children": [{"symbol": "tex_bg"}]}}})");
    EXPECT_THROW(BundleSource::load(root / "B"), PackError);
}

TEST_F(PackerTest, PictureListsWriteInsideTheDataFolderOnly) {
    fs::create_directories(root / "pics");
    write("pics/art.svg", SVG);
    write("pics/images.json", R"({"images": {
        "icon/1.png": {"svg": "art.svg", "id": "dot", "width": 64, "height": 64},
        "whole.png": {"svg": "art.svg", "width": 200}}})");
    std::ostringstream log;
    // Neither the data folder nor its icon subfolder is made by the test, so the packer has to
    // create both.
    Packer::packImages(root / "pics", root / "data", log);
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "icon" / "1.png"));
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "whole.png"));

    // The first two rows aim the output outside the data folder, by ".." and by an absolute path.
    // The third reads its drawing from outside the list's folder, the fourth names an id the
    // drawing lacks, and the last has an unknown key.
    for (const char* bad : {R"({"images": {"../escape.png": {"svg": "art.svg"}}})",
                            R"({"images": {"/tmp/abs.png": {"svg": "art.svg"}}})",
                            R"({"images": {"x.png": {"svg": "../B/art.svg"}}})",
                            R"({"images": {"x.png": {"svg": "art.svg", "id": "nothing"}}})",
                            R"({"images": {"x.png": {"svg": "art.svg", "colour": 1}}})"}) {
        write("pics/images.json", bad);
        EXPECT_THROW(Packer::packImages(root / "pics", root / "data", log), PackError) << bad;
    }
    // This is where "../escape.png" would land from root/data. The throw alone would not show
    // whether a picture was written before it.
    EXPECT_FALSE(fs::exists(root / "escape.png"));
}

TEST(PackerGlob, Matches) {
    struct Case { const char* pattern; const char* name; bool match; };
    // The whole name has to match and a star may stand for nothing, as "*" against "" shows.
    // "img_heroine" fails because "img_hero" is followed there by "i" and not by the underscore
    // the pattern demands.
    for (const Case& c : {Case{"img_hero_*", "img_hero_walk", true}, Case{"img_hero_*", "img_heroine", false},
                          Case{"*", "", true}, Case{"*_walk", "mc_kid_walk", true}, Case{"mc_*_run", "mc_kid_walk", false},
                          Case{"a*b*c", "aXbYbZc", true}, Case{"exact", "exact", true}, Case{"exact", "exactly", false}}) {
        EXPECT_EQ(mipo::packer::globMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
}

}  // namespace
