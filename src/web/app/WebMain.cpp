// The page's entry: the same command line as the desktop program (the page
// builds it from its address), then either a play script run to its end, as
// `--headless --script` runs it, or the game on the browser's frame clock.
#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "web/app/StoreSync.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PageLoop {
    std::unique_ptr<mipo::app::App> app;
    Clock::time_point last = Clock::now();
    double acc = 0;
    std::unique_ptr<web::StoreSync> store;
};
PageLoop* gLoop = nullptr;

EM_JS(void, web_report_exit, (int status), {
    if (Module.mipoExit) Module.mipoExit(status);
});

EM_JS(void, web_report_booted, (), {
    if (Module.mipoBooted) Module.mipoBooted();
});

// One browser frame: the logic steps that real time calls for (at most a
// quarter second after a stall, as in the desktop window), drawn once: a
// frame that drew every step would fall further behind the slower it got.
void onFrame() {
    PageLoop& l = *gLoop;
    auto now = Clock::now();
    l.acc += std::chrono::duration<double>(now - l.last).count();
    l.last = now;
    double step = 1.0 / l.app->engine().frameRate();
    if (l.acc > 0.25) l.acc = 0.25;
    while (l.acc >= step) {
        l.acc -= step;
        l.app->frame(false);
    }
    l.app->engine().render();
    l.store->poll();
}

int runScript(mipo::app::App& app, const automation::Script& script, bool invariants) {
    automation::ScriptRunner runner(app);
    if (invariants) runner.enableInvariants();
    app.setEventSink([&](long long frame, const std::string& line) { runner.onEvent(frame, line); });
    app.boot();
    int rc = runner.run(script);
    app.setEventSink(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mipo::app;
    Options opts;
    std::string error;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), opts, error)) {
        std::printf("mipo: %s\n", error.c_str());
        web_report_exit(2);
        return 2;
    }
    // The page packages its subset of the interface font here.
    setenv("MIPO_FONT", "/font/ui.ttf", 0);
    if (opts.script) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        int rc;
        if (!engine::readWholeFile(*opts.script, bytes, why, 16u << 20)) {
            std::printf("ERROR line 0: cannot read %s: %s\n", opts.script->string().c_str(), why.c_str());
            rc = 2;
        } else {
            auto parsed = automation::parseScript(std::string(bytes.begin(), bytes.end()));
            if (auto* e = std::get_if<automation::ParseError>(&parsed)) {
                std::printf("ERROR line %d: %s\n", e->line, e->message.c_str());
                rc = 2;
            } else {
                auto app = std::make_unique<App>(opts);
                rc = runScript(*app, std::get<automation::Script>(parsed), opts.invariants);
            }
        }
        std::fflush(stdout);
        web_report_exit(rc);
        return rc;
    }
    gLoop = new PageLoop();
    gLoop->app = std::make_unique<App>(opts);
    if (!opts.trace.empty())
        gLoop->app->setEventSink([](long long frame, const std::string& line) { std::printf("[%lld] %s\n", frame, line.c_str()); });
    gLoop->app->boot();
    gLoop->store = std::make_unique<web::StoreSync>(gLoop->app->storeDir());
    web_report_booted();
    emscripten_set_main_loop(onFrame, 0, EM_TRUE);
    return 0;
}
