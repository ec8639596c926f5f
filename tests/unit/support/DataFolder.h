#pragma once
// Scratch data folders for tests that need the game's data with changes.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace mipo::test {

// The scratch folders of this process, removed when it exits.
class ScratchFolders {
public:
    static ScratchFolders& instance() {
        static ScratchFolders folders;
        return folders;
    }
    void add(const std::filesystem::path& dir) { _dirs.insert(dir); }
    ~ScratchFolders() {
        std::error_code ec;
        for (const auto& d : _dirs) std::filesystem::remove_all(d, ec);
    }

private:
    std::set<std::filesystem::path> _dirs;
};

// A fresh, empty folder for this test process, named after `purpose`;
// removed when the process exits.
inline std::filesystem::path scratchFolder(const std::string& purpose) {
    auto dir = std::filesystem::temp_directory_path() / ("mipo-" + purpose + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ScratchFolders::instance().add(dir);
    return dir;
}

// The game's data folder seen through links from `dir`, less the entries in `leaveOut`.
inline void linkGameData(const std::filesystem::path& dir, const std::set<std::string>& leaveOut = {}) {
    for (auto& e : std::filesystem::directory_iterator(MIPO_TEST_DATA_DIR)) {
        auto name = e.path().filename().string();
        if (!leaveOut.count(name)) std::filesystem::create_directory_symlink(e.path(), dir / name);
    }
}

}  // namespace mipo::test
