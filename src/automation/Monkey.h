#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

#include "automation/ScriptRunner.h"

namespace mipo::app {
class App;
}

namespace automation {

// Plays random inputs among those a player can reach at each moment, with
// the invariants checked after every frame. Every input is written, as it
// is played, to a play script that replays the run (so a crash leaves the
// script behind too); the script is removed when the run passes, unless
// `keepScript`.
class Monkey {
public:
    struct Options {
        long long inputs = 1000;
        std::uint32_t seed = 1;
        std::filesystem::path script;  // where the run is written
        bool keepScript = false;
        std::string replayArgs;        // arguments a replay needs besides the script ("--seed 1")
        // Script lines played (and written) before the input of that index, as
        // tests plant a fault.
        std::map<long long, std::string> inject;
    };
    Monkey(mipo::app::App& app, Options opts);
    ~Monkey();

    // The application's event sink.
    void onEvent(long long frame, const std::string& line);
    // 0: every invariant held; 1: one broke (the script reproduces it); 2:
    // the script could not be written.
    int run();
    // One line of figures for the end of a run.
    std::string summary() const;
    // What broke, "" when nothing did.
    const std::string& broken() const { return _broken; }

private:
    bool play(const std::string& line);
    bool playOne();
    bool checkpoint();
    bool usableName(const std::string& n) const;
    // A random reachable named object as a target word, or a point; false when there is none.
    bool pickTarget(std::string& word, double& x, double& y);
    std::string point(double x, double y) const;
    std::string randomLevel();
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }
    long long between(long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(_rng); }

    mipo::app::App& _app;
    Options _opts;
    ScriptRunner _runner;
    std::mt19937_64 _rng;
    std::FILE* _file = nullptr;
    int _line = 0;
    std::string _broken;
    bool _titleArrived = false;  // a "screen GameStart" since the last checkpoint
    bool _fingerDown[4] = {};
    long long _played = 0, _reboots = 0, _starts = 0, _levelRuns = 0, _wins = 0, _losses = 0;
    std::set<std::string> _screens, _layers;
    std::map<std::string, long long> _levels;
};

}  // namespace automation
