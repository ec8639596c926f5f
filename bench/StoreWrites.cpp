// mipo-store-bench: what store writes cost the main thread during a play
// script (by default level 1's win route), headless, on a store folder on
// disk so that every fsync is real.
//
//   build/bench/mipo-store-bench [SCRIPT] [RUNS]
//
// For each run it prints the saves the route asked for, the files that reached
// the disk, and the main thread's time inside them (total and the longest
// call); then the medians over the runs. The final write at quitting is
// counted apart: quitting waits for it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/core/FileRead.h"
#include "engine/store/KeyValueStore.h"
#include "game/Game.h"

namespace {

namespace fs = std::filesystem;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    fs::path scriptPath = argc > 1 ? fs::path(argv[1]) : fs::path(MIPO_BENCH_SCRIPTS_DIR) / "level01_win.play";
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!engine::readWholeFile(scriptPath, bytes, why)) {
        std::fprintf(stderr, "cannot read %s: %s\n", scriptPath.string().c_str(), why.c_str());
        return 2;
    }
    auto parsed = automation::parseScript(std::string(bytes.begin(), bytes.end()));
    if (!std::holds_alternative<automation::Script>(parsed)) {
        std::fprintf(stderr, "%s does not parse\n", scriptPath.string().c_str());
        return 2;
    }
    const auto& script = std::get<automation::Script>(parsed);

    // Next to the build, not in a memory file system.
    fs::path root = fs::current_path() / "store-bench";
    std::vector<double> totals, longest, quits;
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(root);
        mipo::app::Options o;
        o.headless = true;
        o.data = MIPO_BENCH_DATA_DIR;
        o.seed = 1;
        o.store = root;
        o.trace = {"sound"};  // the route waits for sound lines
        engine::KeyValueStore::WriteStats during;
        double quit = 0;
        {
            mipo::app::App app(o);
            automation::ScriptRunner runner(app, nullptr);
            app.setEventSink([&](long long frame, const std::string& line) { runner.onEvent(frame, line); });
            app.boot();
            if (runner.run(script) != 0) {
                std::fprintf(stderr, "the script failed: %s\n", runner.failure().c_str());
                return 1;
            }
            during = mipo::Game::store()->writeStats();
            auto t0 = std::chrono::steady_clock::now();
            app.shutdown();
            quit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            app.setEventSink(nullptr);
        }
        std::printf("run %d: %lld saves, %lld files written, main thread %.2f ms in saves (longest %.2f ms); "
                    "quitting %.2f ms\n",
                    run + 1, during.requests, during.filesWritten, during.callerSeconds * 1e3,
                    during.longestCallSeconds * 1e3, quit * 1e3);
        totals.push_back(during.callerSeconds);
        longest.push_back(during.longestCallSeconds);
        quits.push_back(quit);
    }
    fs::remove_all(root);
    std::printf("median: main thread %.2f ms in saves, longest call %.2f ms, quitting %.2f ms\n",
                median(totals) * 1e3, median(longest) * 1e3, median(quits) * 1e3);
    return 0;
}
