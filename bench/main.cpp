// mipo-bench: the engine's and the game's costs, each as a ratio or a pair
// measured in one run, the two sides in turn.
//
//   mipo-bench                 every section below; sprites at 500, 2000 and 8000
//   mipo-bench sprites [FRAMES]
//   mipo-bench SPRITES [FRAMES]   the sprite section at one count
//   mipo-bench boot [RUNS]     boot to the title and level-1 load, headless and in a window
//   mipo-bench frames [FRAMES] level-1 frames at 1280x720 and 1920x1080
//   mipo-bench idle [SECONDS]  the title idling in a window (needs an X display)
//   mipo-bench memory [ROUNDS] peak memory after boot, level 1 and rounds through every screen
//
// Each measurement runs in a child process of its own; the exit status is 1
// when one failed (the game did not reach a screen, the tour broke). When
// the sprite section runs, the last two lines are "engine/raw overhead ratio
// R" (off screen) and "engine/raw ratio R" (on screen): engine sprites a
// second over raw sprites a second, 1 meaning the display list costs nothing
// extra.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Bench.h"
#include "GameBench.h"
#include "SpriteBench.h"

namespace {

using namespace bench;

int countArg(int argc, char** argv, int i, int fallback) { return argc > i ? std::max(1, std::atoi(argv[i])) : fallback; }

bool anyFailed = false;

void failed(const char* what) {
    std::printf("%s: the run failed\n", what);
    anyFailed = true;
}

// The sprite section; answers the on- and off-screen ratios at `headline` sprites.
void spriteSection(const std::vector<int>& counts, int frames, int headline) {
    double onRatio = 0, offRatio = 0;
    for (int n : counts) {
        for (bool off : {false, true}) {
            auto f = inChild<SpriteFigures>([&] { return spriteRun(n, frames, off); });
            if (!f) {
                failed("sprites");
                continue;
            }
            double ratio = f->engineRate / f->rawRate;
            std::printf("sprites %5d %s: raw SDL_RenderGeometry %9.0f/s, engine display list %9.0f/s, engine/raw %.2f"
                        " (a sprite: engine %.0f ns, raw %.0f ns of which its vertices %.0f ns; %lld pixels differ)\n",
                        n, off ? "off screen" : "on screen ", f->rawRate, f->engineRate, ratio, 1e9 / f->engineRate,
                        1e9 / f->rawRate, f->rawBuildNs, f->differing);
            if (n == headline) (off ? offRatio : onRatio) = ratio;
        }
    }
    std::printf("(software renderer 1280x720, %d frames a side in turn, median frame; on screen both sides clear "
                "and fill the stage, off screen neither)\n", frames);
    std::printf("engine/raw overhead ratio %.2f\n", offRatio);
    std::printf("engine/raw ratio %.2f\n", onRatio);
}

void bootSection(int runs) {
    std::vector<double> title[2], level[2];
    long long titleFrames[2] = {}, levelFrames[2] = {};
    std::string renderer[2];
    for (int r = 0; r < runs; ++r)
        for (int w = 0; w < 2; ++w) {
            auto f = inChild<BootFigures>([&] { return bootRun(w == 1); });
            if (!f || !f->ok) {
                failed(w == 1 ? "boot in a window" : "boot headless");
                continue;
            }
            title[w].push_back(f->title);
            level[w].push_back(f->level);
            titleFrames[w] = f->titleFrames;
            levelFrames[w] = f->levelFrames;
            renderer[w] = f->renderer;
        }
    if (title[0].empty() || title[1].empty()) {
        failed("boot");
        return;
    }
    std::string where = haveDisplay() ? "an X window" : "a window of SDL's dummy video driver";
    std::printf("boot to the title, median of %d: headless %.0f ms (%lld frames); in %s (%s renderer) %.0f ms "
                "(%lld frames, to the title's first frame drawn)\n",
                runs, median(title[0]) * 1e3, titleFrames[0], where.c_str(), renderer[1].c_str(),
                median(title[1]) * 1e3, titleFrames[1]);
    std::printf("level-1 load, median of %d: headless %.0f ms (%lld frames); in the window %.0f ms (%lld frames)\n",
                runs, median(level[0]) * 1e3, levelFrames[0], median(level[1]) * 1e3, levelFrames[1]);
    if (auto logic = inChild<double>([] { return titleLogicRun(3000); }))
        std::printf("headless logic frame on the title: median %.2f us\n", *logic * 1e6);
    else
        failed("title logic frame");
}

void framesSection(int frames) {
    constexpr int ROUNDS = 3;
    const std::pair<int, int> sizes[] = {{1280, 720}, {1920, 1080}};
    std::vector<FrameFigures> got[2];
    for (int r = 0; r < ROUNDS; ++r)
        for (int s = 0; s < 2; ++s) {
            auto f = inChild<FrameFigures>([&] { return levelFrameRun(sizes[s].first, sizes[s].second, frames); });
            if (f && f->ok) got[s].push_back(*f);
            else failed("level-1 frames");
        }
    for (int s = 0; s < 2; ++s) {
        if (got[s].empty()) {
            failed("frames");
            continue;
        }
        std::vector<double> med, p99, logic, whole;
        long long differing = 0;
        for (auto& f : got[s]) {
            med.push_back(f.median);
            p99.push_back(f.p99);
            logic.push_back(f.logicMedian);
            whole.push_back(f.wholeMedian);
            differing += f.differing;
        }
        const FrameFigures& first = got[s].front();
        std::printf("level-1 frame %dx%d, software renderer: median %.2f ms, p99 %.2f ms; logic alone median %.2f us; "
                    "drawn whole median %.2f ms (%d of %d frames drawn, %d in part; %lld pixels differ from a full "
                    "redraw; median of %zu runs)\n",
                    sizes[s].first, sizes[s].second, median(med) * 1e3, median(p99) * 1e3, median(logic) * 1e6,
                    median(whole) * 1e3, first.drawn, frames, first.partial, differing, got[s].size());
    }
}

void idleSection(double span) {
    if (!haveDisplay()) {
        std::printf("idle on the title: skipped, no X display (run under xvfb-run)\n");
        return;
    }
    auto f = inChild<IdleFigures>([&] { return idleRun(5, span); });
    if (!f || !f->ok) {
        failed("idle");
        return;
    }
    std::printf("idle on the title in an X window (%s renderer), over %.0f s: main thread %.0f wake-ups/s, every "
                "thread %.0f/s, CPU %.2f %% of a core\n",
                f->renderer, span, f->mainWakeups, f->allWakeups, f->cpuShare * 100);
}

void memorySection(int rounds) {
    auto f = inChild<MemoryFigures>([&] { return memoryRun(rounds); });
    if (!f || !f->ok) {
        std::printf("memory: the run failed%s%s\n", f ? ": " : "", f ? f->failure : "");
        anyFailed = true;
        return;
    }
    std::printf("peak memory, headless: after boot %.1f MB, after level 1 %.1f MB, after %d rounds through every "
                "screen %.1f MB (resident at the end %.1f MB)\n",
                f->boot / 1024.0, f->level / 1024.0, rounds, f->rounds / 1024.0, f->residentEnd / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "all";
    if (mode == "boot") {
        bootSection(countArg(argc, argv, 2, 5));
    } else if (mode == "frames") {
        framesSection(countArg(argc, argv, 2, 300));
    } else if (mode == "idle") {
        idleSection(countArg(argc, argv, 2, 10));
    } else if (mode == "memory") {
        memorySection(countArg(argc, argv, 2, 10));
    } else if (mode == "sprites") {
        spriteSection({500, 2000, 8000}, countArg(argc, argv, 2, 100), 2000);
    } else if (mode == "all") {
        bootSection(5);
        framesSection(300);
        idleSection(10);
        memorySection(10);
        spriteSection({500, 2000, 8000}, 100, 2000);
    } else if (int n = std::atoi(mode.c_str()); n > 0) {
        spriteSection({n}, countArg(argc, argv, 2, 100), n);
    } else {
        std::fprintf(stderr, "usage: mipo-bench [sprites [FRAMES] | SPRITES [FRAMES] | boot [RUNS] | frames [FRAMES] | "
                             "idle [SECONDS] | memory [ROUNDS]]\n");
        return 2;
    }
    return anyFailed ? 1 : 0;
}
