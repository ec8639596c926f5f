/*
 * Measures the game by running a whole App in the calling process and timing its frames, wake-ups
 * or memory. The boot and frame runs step the App themselves until an event line or Game's last
 * screen shows that the title or level is up, with MAX_FRAMES bounding each such wait. memoryRun
 * drives it with scripts instead, and idleRun gives the main thread to the game's own loop and
 * measures from a second thread. The figure structs start with ok false, so a run that gives up
 * early returns them that way.
 */
#include "GameBench.h"

#include <SDL.h>
#include <pthread.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <variant>

#include "Bench.h"
#include "app/App.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "log.h"

namespace bench {

namespace {

constexpr const char* LEVEL1 = "GameSceneFallInLove";
constexpr int MAX_FRAMES = 3000;

// Frames at 60 a second as a window's loop runs them: a frame late by more
// than a quarter second is not caught up.
class Pacer {
public:
    explicit Pacer(bool on) : _on(on), _next(Clock::now()) {}
    void wait() {
        if (!_on) return;
        // The deadline moves on from the last deadline, not from now, so a frame 40 ms late is
        // made up: the next waits return at once until the schedule is ahead of the clock again.
        _next += std::chrono::microseconds(16667);
        auto now = Clock::now();
        if (_next > now) std::this_thread::sleep_until(_next);
        else if (now - _next > std::chrono::milliseconds(250)) _next = now;
    }

private:
    bool _on;
    Clock::time_point _next;
};

void copyName(char (&dst)[32], const char* src) {
    // Cuts the name to 31 characters and a terminator. The figures hold a char array, not a
    // std::string, because inChild copies them between processes as raw bytes and accepts only
    // trivially copyable types.
    std::snprintf(dst, sizeof dst, "%s", src ? src : "");
}

void rendererName(engine::Engine& eng, char (&dst)[32]) {
    SDL_RendererInfo info{};
    copyName(dst, eng.renderer() && SDL_GetRendererInfo(eng.renderer(), &info) == 0 ? info.name : "none");
}

// Starts level 1 once the title is up and plays its opening.
bool reachLevel1(mipo::app::App& app, const bool& level) {
    for (int i = 0; i < MAX_FRAMES && mipo::Game::lastScreen().empty(); ++i) app.frame();
    mipo::Game::startGame(LEVEL1);
    // level refers to the caller's flag, which its event sink sets while app.frame() runs; passed
    // by value, the loop would never see it change.
    for (int i = 0; i < MAX_FRAMES && !level; ++i) app.frame();
    return level;
}

std::vector<std::uint32_t> readScreen(engine::Engine& eng, int w, int h) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(eng.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

bool runScript(automation::ScriptRunner& runner, const std::string& text) {
    auto parsed = automation::parseScript(text);
    if (!std::holds_alternative<automation::Script>(parsed)) return false;
    return runner.run(std::get<automation::Script>(parsed)) == 0;
}

}  // namespace

BootFigures bootRun(bool window) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (window) chooseWindowDriver();
    BootFigures out;
    StoreDir store;
    // The clock starts before the App is constructed, so construction and boot() both count
    // towards the title time.
    auto t0 = Clock::now();
    mipo::app::App app(gameOptions(!window, store));
    bool title = false, level = false;
    std::string levelLine = std::string("level ") + LEVEL1;
    app.setEventSink([&](long long, const std::string& l) {
        // rfind at position 0 is a prefix test, so the rest of the line does not matter. Once set,
        // a flag stays set whatever lines follow.
        title = title || l.rfind("screen GameStart", 0) == 0;
        level = level || l.rfind(levelLine, 0) == 0;
    });
    if (!app.boot()) return out;
    rendererName(app.engine(), out.renderer);
    Pacer pacer(window);
    long long f0 = app.frameCount();
    while (!title && app.frameCount() - f0 < MAX_FRAMES) {
        app.frame();  // with a window, the frame is drawn too
        // No pause after the frame that brought the title up, as it would be added to the measured
        // time.
        if (!title) pacer.wait();
    }
    out.title = seconds(t0, Clock::now());
    out.titleFrames = app.frameCount() - f0;
    // A second on the title, as a player would look at it, then level 1.
    for (int i = 0; i < 60; ++i) {
        pacer.wait();
        app.frame();
    }
    // Sits out the last title frame's pause before the clock starts, so that it is not charged to
    // the level load.
    pacer.wait();
    auto t1 = Clock::now();
    long long f1 = app.frameCount();
    mipo::Game::startGame(LEVEL1);
    while (!level && app.frameCount() - f1 < MAX_FRAMES) {
        app.frame();
        if (!level) pacer.wait();
    }
    out.level = seconds(t1, Clock::now());
    out.levelFrames = app.frameCount() - f1;
    out.ok = title && level;
    return out;
}

double titleLogicRun(int frames) {
    StoreDir store;
    mipo::app::App app(gameOptions(true, store));
    app.boot();
    for (int i = 0; i < MAX_FRAMES && mipo::Game::lastScreen().empty(); ++i) app.frame();
    for (int i = 0; i < 120; ++i) app.frame();  // the curtain drawn back
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) {
        auto a = Clock::now();
        app.frame();
        t.push_back(seconds(a, Clock::now()));
    }
    return median(t);
}

FrameFigures levelFrameRun(int w, int h, int frames) {
    FrameFigures out;
    StoreDir store;
    mipo::app::App app(gameOptions(true, store, w, h));
    bool level = false;
    app.setEventSink([&](long long, const std::string& l) { level = level || l.rfind(std::string("level ") + LEVEL1, 0) == 0; });
    app.boot();
    if (!reachLevel1(app, level)) return out;
    for (int i = 0; i < 300; ++i) app.frame();  // the level's opening
    auto& eng = app.engine();
    // One full redraw first, so that the partial redraws timed below start from a complete
    // picture.
    eng.render(true);
    std::vector<double> whole, logic, all;
    for (int i = 0; i < frames; ++i) {
        auto a = Clock::now();
        app.frame();
        auto b = Clock::now();
        bool d = eng.render();
        auto c = Clock::now();
        logic.push_back(seconds(a, b));
        all.push_back(seconds(a, c));
        out.drawn += d ? 1 : 0;
        out.partial += d && eng.lastRenderWasPartial() ? 1 : 0;
        // Every 30th frame: what was drawn against a full redraw of it.
        if (i % 30 == 29) {
            // This comes after c was taken, so the reads and the full redraw stay out of the
            // samples. With 300 frames it runs at i = 29, 59 and so on to 299, ten times, and
            // differing adds up the pixels of all ten.
            auto shown = readScreen(eng, w, h);
            eng.render(true);
            auto full = readScreen(eng, w, h);
            for (size_t k = 0; k < shown.size(); ++k) out.differing += shown[k] != full[k] ? 1 : 0;
        }
    }
    // The same stretch of frames drawn whole every time.
    for (int i = 0; i < frames / 2; ++i) {
        auto a = Clock::now();
        app.frame();
        eng.render(true);
        whole.push_back(seconds(a, Clock::now()));
    }
    out.median = median(all);
    out.p99 = percentile(all, 0.99);
    out.logicMedian = median(logic);
    out.wholeMedian = median(whole);
    out.ok = true;
    return out;
}

IdleFigures idleRun(double settle, double span) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    chooseWindowDriver();
    IdleFigures out;
    StoreDir store;
    mipo::app::App app(gameOptions(false, store));
    if (!app.boot() || !app.engine().window()) return out;
    rendererName(app.engine(), out.renderer);
    // Must be read here, on the main thread; inside the watcher it would give the watcher's own
    // id.
    long mainTid = currentThreadId();
    auto processCpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    // runWindowed keeps the main thread busy until the game quits, so the counting is done from a
    // second thread, which ends the loop itself with a quit event.
    std::thread watcher([&] {
        long self = currentThreadId();
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        long long main0 = sleepsOfThread(mainTid), all0 = sleepsOfProcess(), self0 = sleepsOfThread(self);
        double cpu0 = processCpu();
        auto w0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(span));
        long long main1 = sleepsOfThread(mainTid), all1 = sleepsOfProcess(), self1 = sleepsOfThread(self);
        double cpu1 = processCpu();
        double wall = seconds(w0, Clock::now());
        out.mainWakeups = static_cast<double>(main1 - main0) / wall;
        // The watcher's own sleeps are taken out, as the game does not cause them. If all threads
        // slept 620 times in 10 s and the watcher once, this gives (620 - 1) / 10 = 61.9 a second.
        out.allWakeups = static_cast<double>((all1 - all0) - (self1 - self0)) / wall;
        out.cpuShare = (cpu1 - cpu0) / wall;
        // A count of -1 means the main thread's status could not be read, which would make the
        // differences meaningless.
        out.ok = main0 >= 0 && main1 >= main0;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    app.runWindowed();
    // The watcher writes to out by reference, so it must have finished before out is returned.
    watcher.join();
    return out;
}

MemoryFigures memoryRun(int rounds) {
    MemoryFigures out;
    std::ifstream in(MIPO_BENCH_TOUR);
    std::stringstream tour;
    tour << in.rdbuf();
    if (!in || tour.str().empty()) {
        std::snprintf(out.failure, sizeof out.failure, "cannot read %s", MIPO_BENCH_TOUR);
        return out;
    }
    // Starts the peak here, so that earlier memory use does not hide the App's. Where the kernel
    // refuses, the run goes on with the peak counted from the process's start.
    resetPeak();
    StoreDir store;
    mipo::app::App app(gameOptions(true, store));
    automation::ScriptRunner runner(app, nullptr);
    app.setEventSink([&](long long f, const std::string& l) { runner.onEvent(f, l); });
    app.boot();
    auto step = [&](const std::string& text, const char* what) {
        if (runScript(runner, text)) return true;
        std::snprintf(out.failure, sizeof out.failure, "%s: %s", what, runner.failure().c_str());
        return false;
    };
    if (!step("until screen GameStart within 10\nwait 1\n", "boot")) return out;
    // A peak only rises between resets, so each later figure includes the earlier stages and shows
    // growth only where a stage needed more than all before it.
    out.boot = peakResidentKb();
    if (!step(std::string("start ") + LEVEL1 + "\nuntil level " + LEVEL1 + " within 20\nwait 5\n", "level 1")) return out;
    out.level = peakResidentKb();
    std::string all = "tap pause\nuntil layer GamePauseLayer within 2\nwait 1\ntap home\nuntil screen GameStart within 5\nwait 1\n";
    // The rounds are joined into one script after the steps that leave level 1 for the title. The
    // added newline keeps a round's last line apart from the next one's first.
    for (int i = 0; i < rounds; ++i) all += tour.str() + "\n";
    if (!step(all, "rounds")) return out;
    out.rounds = peakResidentKb();
    // Read while the App is still alive, so it shows what the game holds after the rounds, not
    // what is left after teardown.
    out.residentEnd = residentKb();
    out.ok = true;
    return out;
}

}  // namespace bench
