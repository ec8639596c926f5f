/*
 * Reads the command line and runs the app in one of four ways: a monkey run, a play script, a
 * headless frame loop or a window. Options and the script are read and checked before the App is
 * built, so bad input there ends with exit code 2. The monkey and script branches point the app's
 * event sink at a local object before boot, so that it hears boot's events too, and clear it
 * before that object goes out of scope. Their result then becomes the exit code.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "automation/Monkey.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/FileRead.h"

int main(int argc, char** argv) {
    using namespace mipo::app;
    Options opts;
    std::string error;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), opts, error)) {
        std::fprintf(stderr, "mipo: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    std::optional<automation::Script> script;
    if (opts.script) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        if (!engine::readWholeFile(*opts.script, bytes, why, 16u << 20)) {
            std::printf("ERROR line 0: cannot read %s: %s\n", opts.script->string().c_str(), why.c_str());
            return 2;
        }
        std::string text(bytes.begin(), bytes.end());
        auto parsed = automation::parseScript(text);
        if (auto* e = std::get_if<automation::ParseError>(&parsed)) {
            std::printf("ERROR line %d: %s\n", e->line, e->message.c_str());
            return 2;
        }
        script = std::get<automation::Script>(std::move(parsed));
    }

    if (opts.monkey >= 0 && !opts.seed) opts.seed = 1;  // a monkey run always repeats
    App app(opts);
    if (opts.monkey >= 0) {
        automation::Monkey::Options mo;
        mo.inputs = opts.monkey;
        mo.seed = *opts.seed;
        mo.keepScript = opts.monkeyScript.has_value();
        // With no path given, seed 7 writes to monkey-7.play.
        mo.script = opts.monkeyScript.value_or("monkey-" + std::to_string(mo.seed) + ".play");
        mo.replayArgs = "--seed " + std::to_string(mo.seed);
        // The size joins the replay arguments only when it differs from 1280x720: 800 by 600
        // appends " --size 800x600".
        if (opts.width != 1280 || opts.height != 720)
            mo.replayArgs += " --size " + std::to_string(opts.width) + "x" + std::to_string(opts.height);
        automation::Monkey monkey(app, mo);
        app.setEventSink([&](long long frame, const std::string& line) { monkey.onEvent(frame, line); });
        app.boot();
        int rc;
        try {
            rc = monkey.run();
        } catch (const StopRequested& stop) {
            // Signal 2, for example, gives 130, as shells report a process ended by a signal. It
            // cannot be mistaken for 1 or 2, which have their own messages below.
            rc = 128 + stop.signal;
        }
        app.setEventSink(nullptr);
        std::printf("%s\n", monkey.summary().c_str());
        if (rc == 1) std::printf("the run that broke it: %s\n", mo.script.string().c_str());
        if (rc == 2) std::printf("monkey: %s\n", monkey.broken().c_str());
        return rc;
    }
    if (script) {
        automation::ScriptRunner runner(app);
        if (opts.invariants) runner.enableInvariants();
        app.setEventSink([&](long long frame, const std::string& line) { runner.onEvent(frame, line); });
        app.boot();
        int rc;
        try {
            rc = runner.run(*script);
        } catch (const StopRequested& stop) {
            rc = 128 + stop.signal;
        }
        // The runner dies before the app, whose shutdown still reports events
        // (a modal layer left open leaves the display then).
        app.setEventSink(nullptr);
        return rc;
    }
    // Event lines are for automation: a headless run prints them, a window
    // only when asked to trace something.
    if (opts.headless || !opts.trace.empty())
        app.setEventSink([](long long frame, const std::string& line) { std::printf("[%lld] %s\n", frame, line.c_str()); });
    if (!app.boot()) {
        std::fprintf(stderr, "mipo: cannot write %s\n", opts.record->string().c_str());
        return 2;
    }
    if (opts.headless) {
        try {
            // A negative frame count loops until an exception ends it, and 0 runs no frame at all.
            for (long long i = 0; opts.frames < 0 || i < opts.frames; ++i) app.frame();
        } catch (const StopRequested& stop) {
            return 128 + stop.signal;
        }
        return 0;
    }
    return app.runWindowed();
}
