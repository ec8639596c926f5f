#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class DisplayObject;
}

namespace automation {

// What must hold all through a session, whatever the player does. Each check
// answers "" when it holds, else what broke.
class Invariants {
public:
    // The counts that must come back to the same figures whenever the title
    // is shown again: objects alive (less the toast the game keeps for
    // reuse), objects on the display, tweens and delayed calls.
    struct Counts {
        long long live = 0, onDisplay = 0;
        std::size_t tweens = 0, calls = 0;
        bool operator==(const Counts&) const = default;
        std::string text() const;
    };
    static Counts counts();

    // Follows the event lines: one outcome per level run.
    void onEvent(const std::string& line);
    // After every frame: gold never negative, at most one result layer, a
    // decided outcome never changes during a level run, and what onEvent saw.
    std::string afterFrame();
    // The store file on disk reads back as a valid store with gold not negative.
    static std::string storeReadable(const std::filesystem::path& storeFile);
    // The first call sets the baseline; later ones compare with it.
    std::string baseline();

    long long frameChecks() const { return _frameChecks; }
    long long baselineChecks() const { return _baselineChecks; }

private:
    std::string _levelRun;       // the tag of the current level run
    int _outcomes = 0;           // gameWin and gameOver lines in this run
    std::string _broken;         // what onEvent found
    std::weak_ptr<engine::DisplayObject> _level;  // the level whose outcome _decided is
    std::string _decided;        // the outcome the current level decided
    std::optional<Counts> _baseline;
    long long _frameChecks = 0, _baselineChecks = 0;
};

}  // namespace automation
