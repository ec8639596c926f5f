/*
 * Checks the lookups in a level's sound and hint tables against small XML documents written in the
 * tests. The lookups take a pointer to the document, where null stands for a level without that
 * table.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/LevelTables.h"

namespace {

using namespace mipo::tables;

pugi::xml_document parsed(const char* xml) {
    pugi::xml_document d;
    d.load_string(xml);
    return d;
}

TEST(LevelTables, SoundRowsAsTheLevelPlaysThem) {
    auto doc = parsed(R"(<sound>
        <item id="1" sound="kiss" start="1.2345" loop="2" delay="0.5" volume="0.3"/>
        <item id="2" sound="common/7"/>
        <item id="3" sound="common/0"/>
        <item id="4" sound="common/99999999999999999999"/>
        <item id="1" sound="second row with the same id"/>
    </sound>)");
    // Two rows have id 1, and the first one wins.
    auto own = soundEntry(&doc, 1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->sound, "kiss");
    EXPECT_FALSE(own->common);
    // 1.2345 s is 1234.5 ms; the half is cut off.
    EXPECT_EQ(own->startMs, 1234);
    EXPECT_EQ(own->loop, 2);
    EXPECT_EQ(own->delay, 0.5);
    EXPECT_EQ(own->volume, 0.3);
    auto common = soundEntry(&doc, 2);
    ASSERT_TRUE(common);
    EXPECT_TRUE(common->common);
    // The table counts from 1 and the sound names from 0, so 7 becomes 6.
    EXPECT_EQ(common->sound, "common_sound_6");
    EXPECT_FALSE(common->volume);
    // 0 is below the first number and the other exceeds 64 bits. Both rows are still found, but
    // with an empty name.
    for (int bad : {3, 4}) {
        auto e = soundEntry(&doc, bad);
        ASSERT_TRUE(e) << bad;
        EXPECT_TRUE(e->common);
        EXPECT_EQ(e->sound, "") << bad;
    }
    EXPECT_FALSE(soundEntry(&doc, 5));
    EXPECT_FALSE(soundEntry(nullptr, 1));

    std::vector<std::string> invalid;
    EXPECT_EQ(commonSounds(&doc, &invalid), std::vector<std::string>{"common_sound_6"});
    // Rejected names are reported as written; the level's own sounds appear in neither list.
    EXPECT_EQ(invalid, (std::vector<std::string>{"common/0", "common/99999999999999999999"}));
}

TEST(LevelTables, HintsByIdWithTheGamesTextsForWhatIsMissing) {
    auto doc = parsed(R"(<tips><item id="a" message="look up" right="true"/><item id="b" message="no"/></tips>)");
    EXPECT_EQ(hintText(&doc, "a"), "look up");
    EXPECT_TRUE(hintIsRight(&doc, "a"));
    EXPECT_EQ(hintText(&doc, "b"), "no");
    EXPECT_FALSE(hintIsRight(&doc, "b"));
    EXPECT_EQ(hintText(&doc, "z"), "这是个无效的提示ID[z]，我没办法给你提示。");
    // A missing id is shown as the word null.
    EXPECT_EQ(hintText(&doc, std::nullopt), "这是个无效的提示ID[null]，我没办法给你提示。");
    EXPECT_FALSE(hintIsRight(&doc, std::nullopt));
    EXPECT_EQ(hintText(nullptr, "a"), "亲，你没有配置tips.xml文件喔");
    EXPECT_FALSE(hintIsRight(nullptr, "a"));
}

}  // namespace
