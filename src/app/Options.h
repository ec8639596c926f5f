#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mipo::app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    int width = 1280, height = 720;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> data;
    std::optional<std::string> native;  // none, fake, desktop
    std::optional<std::uint32_t> seed;
    std::set<std::string> trace;        // log, sound, touch
    long long frames = -1;              // headless without a script: frames to run (-1: until closed)
    bool invariants = false;            // a script run checks the invariants after every frame
    long long monkey = -1;              // headless: random inputs to play (-1: no monkey)
    std::optional<std::filesystem::path> monkeyScript;  // where the monkey writes its run
    std::optional<std::filesystem::path> record;        // a window writes what the player did here
};

// Answers false and sets `error` for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace mipo::app
