#pragma once
// The level tables against the data folder. Art that the code asks for is
// checked where it is asked for: a missing part, label, frame, linkage name or
// sound prints an "art error:" line, which fails play scripts and the
// every-level build test.
#include <filesystem>
#include <string>
#include <vector>

namespace mipo::assetcheck {

struct Miss {
    std::string key;     // stable: what is missing
    std::string detail;  // where and what was searched
};

// The tables of level `tag` in the data folder: every sound of sound.xml
// present ("common/N" with N from 1 to 41 as CommonSound/common_sound_<N-1>.mp3,
// own sounds as <tag>/sound/<name>.mp3 and listed among the level's assets so
// that they are loaded), integer ids without repeats, tips1..tips3 with text
// in tips.xml, and every file the level lists present. `assets` (the level's
// asset paths) may be null: tables without a level.
std::vector<Miss> checkLevelData(const std::filesystem::path& dataDir, const std::string& tag,
                                 const std::vector<std::string>* assets);

}  // namespace mipo::assetcheck
