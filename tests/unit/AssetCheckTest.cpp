// The asset check: every registered level's tables are complete, and the
// check names each kind of fault in a table.
//
// Art is checked where the code asks for it: a missing part (bindParts), label
// or frame (gotoAndPlay / gotoAndStop, route steps), linkage name, menu piece
// or sound prints an "art error:" line; play scripts fail on it and
// EveryLevel.BuildsWithoutArtErrors builds every registered level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "game/LevelRef.h"
#include "game/level/Include.h"
#include "support/AssetCheck.h"
#include "support/GameFixture.h"

using namespace mipo;
using namespace mipo::assetcheck;
namespace fs = std::filesystem;

namespace {
std::set<std::string> keys(const std::vector<Miss>& misses) {
    std::set<std::string> out;
    for (const auto& m : misses) out.insert(m.key);
    return out;
}
}  // namespace

class AssetCheck : public test::GameFixture {};

TEST_F(AssetCheck, EveryRegisteredLevelHasItsTablesSoundsAndFiles) {
    for (const auto& e : Include::CLASS()) {
        auto level = e.create();
        ASSERT_NE(level, nullptr) << e.name;
        for (const auto& m : checkLevelData(MIPO_TEST_DATA_DIR, e.name, &level->assetPaths()))
            ADD_FAILURE() << m.key << ": " << m.detail;
    }
}

// Every level of the catalogue is in this build: registered (so the level
// select never falls back to "still being made"), with its icon and its
// walkthrough page.
TEST_F(AssetCheck, EveryCataloguedLevelIsBuiltWithItsIconAndPage) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((fs::path(MIPO_TEST_DATA_DIR) / "level.xml").c_str()));
    int count = 0;
    for (auto level : doc.child("levels").children("level")) {
        std::string tag = level.attribute("class").value(), id = level.attribute("id").value();
        ++count;
        EXPECT_NE(Include::create(tag), nullptr) << tag << " is not registered";
        EXPECT_TRUE(fs::is_regular_file(fs::path(MIPO_TEST_DATA_DIR) / "Raiders" / (id + ".html"))) << tag;
        EXPECT_TRUE(fs::is_regular_file(fs::path(MIPO_TEST_DATA_DIR) / "icon" / (id + ".png"))) << tag;
    }
    EXPECT_EQ(count, 24);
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

    const std::vector<std::string> assets = {"GameSceneLv/tips.xml", "GameSceneLv/sound.xml",
                                             "GameSceneLv/sound/door.mp3", "GameSceneLv/sound/creak.mp3"};
    auto got = keys(checkLevelData(dir, "GameSceneLv", &assets));
    const std::set<std::string> want = {
        "GameSceneLv: sound common/42",      "GameSceneLv: sound common/8", "GameSceneLv: sound id 4 twice",
        "GameSceneLv: sound bell not loaded", "GameSceneLv: sound id x",     "GameSceneLv: sound creak",
        "GameSceneLv: tips tips2 empty",      "GameSceneLv: tips tips3",
        "GameSceneLv: file GameSceneLv/sound/creak.mp3"};
    EXPECT_EQ(got, want);

    fs::remove(lv / "tips.xml");
    EXPECT_TRUE(keys(checkLevelData(dir, "GameSceneLv", &assets)).count("GameSceneLv: tips.xml missing"));
    EXPECT_TRUE(keys(checkLevelData(dir, "GameSceneLv", nullptr)).count("GameSceneLv: tips.xml missing"));
    fs::remove_all(dir);
}
