#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "automation/Invariants.h"
#include "automation/ScriptParser.h"

namespace engine {
class DisplayObject;
}
namespace mipo::app {
class App;
}

namespace automation {

// Runs a parsed play script against a booted application, printing every
// event line as "[frame] text". Exit status: 0 passed, 1 an expect or until
// failed. With invariants on, every frame is checked as well and a broken
// invariant fails the command during which it broke.
class ScriptRunner {
public:
    // `out` null: nothing is printed.
    ScriptRunner(mipo::app::App& app, std::FILE* out = stdout);
    // Records and prints an event line (the application's event sink).
    void onEvent(long long frame, const std::string& line);
    int run(const Script& script);
    // Runs one command; false when it failed (the reason is printed).
    bool execute(const Command& c);
    void enableInvariants() { _invariants.emplace(); }
    Invariants* invariants() { return _invariants ? &*_invariants : nullptr; }
    long long baselineChecks() const { return _titleCounts.baselineChecks(); }
    long long storeChecks() const { return _storeChecks; }
    static constexpr long long STORE_CHECK_PERIOD = 200;
    // What broke: the last failure's reason, "" while all held.
    const std::string& failure() const { return _failure; }
    // Forgets the event lines seen so far (long runs that never look back).
    void forgetLines();
    // At most `frames` game frames for all the commands run from now on (the
    // fuzzing of scripts, where every input must end quickly). Once spent,
    // waits end at once and `until` and `start` fail. Negative: no limit.
    void setFrameBudget(long long frames) { _framesLeft = frames; }

    // The object a target names: the topmost visible one (or, when
    // `allowHidden`, a hidden one when no visible object has the name).
    engine::DisplayObject* find(const Target& t, bool allowHidden) const;
    // A stage point where a touch reaches the object; false when none does.
    bool reachablePoint(engine::DisplayObject* obj, double& x, double& y) const;

private:
    bool exec(const Command& c);
    bool fail(const Command& c, const std::string& why);
    void runFrames(long long n);
    bool framesLeft() const { return _framesLeft != 0; }
    bool until(const Command& c);
    bool seen(const std::string& prefix, size_t from, size_t* at = nullptr) const;
    bool touchPoint(const Command& c, const Target& t, double& x, double& y);
    bool endPoint(const Command& c, const Target& t, double& x, double& y);
    void finger(int id, int phase, double x, double y);
    void glide(int id, double x0, double y0, double x1, double y1, double seconds);

    mipo::app::App& _app;
    std::FILE* _out;
    std::vector<std::string> _lines;
    size_t _untilFrom = 0;
    std::string _artError;  // the first art error line, which fails the script
    bool _stagePrinted = false;
    struct FingerPos {
        bool down = false;
        double x = 0, y = 0;
    };
    FingerPos _fingers[10];
    std::optional<Invariants> _invariants;
    Invariants _titleCounts;  // keeps the baseline of `expect baseline`
    std::string _broken;   // the invariant that broke during the current command
    std::string _failure;
    long long _commandsRun = 0, _storeChecks = 0;
    long long _framesLeft = -1;  // the frame budget; negative: none
};

}  // namespace automation
