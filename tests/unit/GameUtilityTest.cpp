// The manager's small utility operations.
#include <filesystem>
#include <fstream>

#include "game/ToolsRef.h"
#include "support/GameFixture.h"

using namespace mipo;

TEST(GameUtility, EscapeImageNameReplacesInOrder) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"a@b=c+d", "a%40b%3Dc%2Bd"}, {"@@", "%40%40"}, {"plain", "plain"}, {"%40", "%40"}};
    // A percent sign is not itself escaped, so "%40" passes through unchanged and equals what "@"
    // gives; the escaped name cannot be turned back with certainty.
    for (auto c : cases) EXPECT_EQ(Game::escapeImageName(c.in), c.out) << c.in;
}

class GameUtilityFixture : public test::GameFixture {};

TEST_F(GameUtilityFixture, PhotoCountCountsVisibleEntriesUpToTheMaximum) {
    bootToTitle();
    EXPECT_EQ(Game::getPhotoCount("GameSceneFallInLove"), 0);  // no folder
    auto dir = ToolsRef::getLevelDir("GameSceneFallInLove");
    std::filesystem::create_directories(dir);
    for (const char* f : {"a.png", "b.png", ".hidden"}) std::ofstream(dir / f) << "x";
    // A catalogued level without "winOver" allows 0; an unknown one allows 3.
    EXPECT_EQ(Game::getPhotoCount("GameSceneFallInLove"), 0);
    auto other = ToolsRef::getLevelDir("NotALevel");
    std::filesystem::create_directories(other);
    // Four visible files and one dot file: the count stops at 3, so this row shows the cap as well
    // as the filter.
    for (const char* f : {"1.png", "2.png", "3.png", "4.png", ".x"}) std::ofstream(other / f) << "x";
    EXPECT_EQ(Game::getPhotoCount("NotALevel"), 3);
    // The photo is asked for without its extension: "1" finds 1.png, while "9" has no file.
    EXPECT_TRUE(ToolsRef::eixtImage("NotALevel", "1"));
    EXPECT_FALSE(ToolsRef::eixtImage("NotALevel", "9"));
}
