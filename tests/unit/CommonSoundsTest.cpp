// The 41 common sounds as built: each a distinct, playable file of 0.1 s to 4 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/audio/Mp3Info.h"

// Reads each numbered file whole, from 0 to 40, and scans it for its duration.
TEST(CommonSounds, AreDistinctAndOfTheirLength) {
    std::set<std::vector<unsigned char>> seen;
    for (int n = 0; n < 41; ++n) {
        auto path = std::filesystem::path(MIPO_TEST_DATA_DIR) / "CommonSound" / ("common_sound_" + std::to_string(n) + ".mp3");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        auto info = engine::Mp3Info::scan(bytes.data(), bytes.size());
        ASSERT_TRUE(info) << path;
        EXPECT_GE(info->durationMs, 100) << path;
        EXPECT_LE(info->durationMs, 4000) << path;
        // The set holds whole file contents, so only byte-for-byte copies count as repeats; path
        // in the message names the later of the two.
        EXPECT_TRUE(seen.insert(bytes).second) << path << " repeats another sound";
    }
}
