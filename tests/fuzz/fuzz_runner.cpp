// Play scripts run: every input that parses runs against one headless game
// (fake native services, a store of its own) on a small budget of frames, so
// that the runner's commands meet odd arguments on whatever screen the game
// is on; each command runs even when the one before failed. The game goes on
// from one input to the next, as in a long session: a crash that needs the
// state an earlier input left may not repeat from its input alone.
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "FuzzSupport.h"
#include "app/App.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/Game.h"

namespace {

// Frames an input may run and commands it may have: the target looks for
// faults in what the commands do, not in long play.
constexpr long long FRAME_BUDGET = 6;
constexpr std::size_t COMMAND_LIMIT = 48;
constexpr size_t SCRIPT_LIMIT = 4096;
// Every write puts out the whole store: new keys beyond this many would make
// each input slower than the last (fuzz_store covers the keys themselves).
constexpr std::size_t STORE_KEY_LIMIT = 200;

std::filesystem::path storeDir;

void removeStore() {
    std::error_code ec;
    std::filesystem::remove_all(storeDir, ec);
}

// Made once and never destroyed (see fuzz::headlessEngine); its store folder
// is removed at exit.
mipo::app::App& game() {
    static mipo::app::App* app = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mipo-fuzz-runner-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        storeDir = tmpl;
        std::atexit(removeStore);
        mipo::app::Options o;
        o.headless = true;
        o.data = MIPO_FUZZ_DATA_DIR;
        o.store = storeDir;
        o.native = "fake";
        o.seed = 1;
        auto* a = new mipo::app::App(o);
        a->boot();
        mipo::setQuietConsole(true);
        for (int i = 0; i < 600; ++i) a->frame();  // to the title
        return a;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > SCRIPT_LIMIT) return 0;
    auto parsed = automation::parseScript(fuzz::text(data, size));
    auto* script = std::get_if<automation::Script>(&parsed);
    if (!script) return 0;
    auto& app = game();  // booted before the catalogue is asked
    automation::Script kept;
    for (const auto& c : script->commands) {
        if (kept.commands.size() == COMMAND_LIMIT) break;
        // Screenshots would be written into the working folder (the parser's
        // checks of their names are fuzz_script's part). A reboot and the
        // start of a catalogued level load art for a tenth to half a second
        // under the sanitizers: they are the monkey's and the scenario
        // scripts' part; the start of any other name still runs.
        using T = automation::CommandType;
        if (c.type == T::Screenshot || c.type == T::Reboot) continue;
        if (c.type == T::Start && mipo::Game::getLevelIndex(c.name) >= 0) continue;
        if (c.type == T::Store && mipo::Game::store() && !mipo::Game::store()->has(c.name) &&
            mipo::Game::store()->keys().size() >= STORE_KEY_LIMIT)
            continue;
        kept.commands.push_back(c);
    }
    automation::ScriptRunner runner(app, nullptr);
    runner.setFrameBudget(FRAME_BUDGET);
    app.setEventSink([&](long long frame, const std::string& line) { runner.onEvent(frame, line); });
    try {
        // Every command runs, whether the one before failed or not.
        for (const auto& c : kept.commands) runner.execute(c);
    } catch (const mipo::app::StopRequested&) {
        // The game took SIGINT or SIGTERM (its handlers replace libFuzzer's): stop.
        std::exit(0);
    }
    app.setEventSink(nullptr);
    return 0;
}
