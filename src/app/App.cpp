/*
 * Runs one session of the game, from choosing its folders to taking everything down. The
 * constructor settles the data folder, the store folder, the native host and the seed; boot() then
 * builds the engine, routes event lines through emit() and starts the game. After that either
 * frame() advances one step per call, or runWindowed() steps by the clock until quitting.
 * shutdown() takes down the input and the game before the engine they use, and reboot() joins the
 * two on the same folders.
 */
#include "app/App.h"

#include <algorithm>
#include <cmath>
#include <csignal>

#include <SDL.h>

#include <chrono>
#include <random>
#include <cstdlib>
#include <unistd.h>

#include "app/DesktopInput.h"
#include "automation/SessionRecorder.h"
#include "com/larkvale/MipoSDK.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Game.h"
#include "game/MipoGame.h"
#include "game/ScreenClass.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/GameQuitLayer.h"
#include "log.h"
#include "native/DesktopHost.h"
#include "native/NativeParts.h"

namespace mipo::app {

namespace {
// Linux keeps a link to the running program at this path, so the result does not depend on where
// the program was started, except when the link cannot be read.
std::filesystem::path exeDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

// A variable that is set but empty counts as unset: with XDG_DATA_HOME empty and HOME=/home/u the
// store is /home/u/.local/share/mipo.
std::filesystem::path userStoreDir() {
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d) return std::filesystem::path(d) / "mipo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/mipo";
    return std::filesystem::current_path() / "mipo-store";
}
}  // namespace

// An explicit folder is taken unchecked. Otherwise a program in /opt/m/bin tries /opt/m/bin/data,
// then /opt/m/share/mipo/data. When neither is a folder the first path is returned anyway, so the
// result may not exist.
std::filesystem::path App::findDataDir(const Options& o) {
    if (o.data) return *o.data;
    auto dir = exeDir();
    std::error_code ec;
    for (auto candidate : {dir / "data", dir.parent_path() / "share/mipo/data"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    return dir / "data";
}

namespace {
// A signal handler may do very little, so it only stores the number in this type made for the
// purpose; frame() throws later, from ordinary code between steps.
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int sig) { stopSignal = sig; }
}  // namespace

App::App(Options opts) : _opts(std::move(opts)) {
    // A recorded session repeats only with a known seed.
    if (_opts.record && !_opts.seed) _opts.seed = static_cast<std::uint32_t>(std::random_device{}());
    _dataDir = findDataDir(_opts);
    if (_opts.store) {
        _storeDir = *_opts.store;
    } else if (_opts.headless) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mipo-store-XXXXXX").string();
        // mkdtemp creates the folder and writes the chosen name over the X's in tmpl. The folder
        // is marked temporary only on this path, so the destructor deletes nothing but a folder
        // this App made.
        if (mkdtemp(tmpl.data())) {
            _storeDir = tmpl;
            _tempStore = true;
        } else {
            _storeDir = std::filesystem::temp_directory_path() / ("mipo-store-" + std::to_string(getpid()));
        }
    } else {
        _storeDir = userStoreDir();
    }
    std::string kind = _opts.native.value_or(_opts.headless ? "none" : "desktop");
    _native = native::makeHost(kind);
    if (auto* desktop = dynamic_cast<native::DesktopHost*>(_native.get())) desktop->setQuitQuestion(GameQuitLayer::toggle);
    // Seeding happens here and not in boot(), so reboot() does not go back to the start of the
    // random sequence.
    if (_opts.seed) engine::seedRandom(*_opts.seed);
}

// The game must be shut down before its store folder is removed. The error code keeps a failed
// removal from throwing out of the destructor.
App::~App() {
    shutdown();
    if (_tempStore) {
        std::error_code ec;
        std::filesystem::remove_all(_storeDir, ec);
    }
}

// The kind is the first word of the line, matched with its trailing space: "log x" is held back
// without --trace log, while "logo x" would pass.
void App::emit(const std::string& line) {
    // Diagnostic kinds are printed only when traced.
    auto kindIs = [&](const char* k) { return line.rfind(k, 0) == 0; };
    if (kindIs("log ") && !traces("log")) return;
    if (kindIs("sound ") && !traces("sound")) return;
    if (kindIs("touch ") && !traces("touch")) return;
    if (_sink) _sink(_frames, line);
}

bool App::boot() {
    // A window keeps the terminal for warnings and errors; every line still
    // goes to the native log file. Headless runs (but the monkey's) and --trace log print all.
    mipo::setQuietConsole((!_opts.headless || _opts.monkey >= 0) && !traces("log"));
    engine::EventLog::instance().setSink([this](const std::string& l) { emit(l); });
    engine::setLogSink([](const std::string& l) { mipo::log(l); });

    engine::EngineConfig cfg;
    cfg.deviceWidth = _opts.width;
    cfg.deviceHeight = _opts.height;
    cfg.headless = _opts.headless;
    cfg.fullscreen = _opts.fullscreen;
    cfg.oneFilePerFrame = _opts.record.has_value();
    cfg.dataRoot = _dataDir;
    cfg.preload = MipoGame::bootFiles();
    _engine = std::make_unique<engine::Engine>(cfg);

    // Sounds go out as events and come back through emit(), which applies the same trace test and
    // adds the frame number.
    _engine->mixer().setPlayListener([this](const std::string& name) {
        if (traces("sound")) engine::emitEvent("sound " + name);
    });
    if (traces("touch")) {
        _engine->touches().setTraceListener([](const engine::Touch& t, engine::DisplayObject* target) {
            // Indexed by the number of the touch phase, so the order here must match
            // engine::TouchPhase.
            static const char* phases[] = {"began", "moved", "stationary", "ended"};
            std::string name = target ? target->name() : std::string();
            engine::emitEvent("touch " + std::to_string(t.id) + " " + phases[static_cast<int>(t.phase)] + " " +
                              std::to_string(static_cast<int>(t.globalX)) + " " +
                              std::to_string(static_cast<int>(t.globalY)) + (name.empty() ? "" : " " + name));
        });
    }

    if (_opts.headless) {
        // After the engine's start-up, which may install handlers of its own.
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
    }
    registerScreenClasses();
    Game::openStore(_storeDir);
    MipoSDK::setHost(_native.get());
    // The recorder has to be running before the game starts, and must exist before DesktopInput is
    // given its pointer below.
    if (_opts.record && !_opts.headless && !_recorder) {
        _recorder = std::make_unique<automation::SessionRecorder>(*this, *_opts.record);
        if (!_recorder->ok()) return false;
        _recorder->begin();
    }
    _entry = MipoGame::start(*_engine);
    if (!_opts.headless) _input = std::make_unique<DesktopInput>(*this, _recorder.get());
    return true;
}

// Without an engine there is nothing to do, so the destructor may call this after an earlier
// shutdown. The input goes first because it works on the engine and the recorder; the sinks go
// last, so lines reported during the teardown still get out.
void App::shutdown() {
    if (!_engine) return;
    _input.reset();
    if (_recorder) _recorder->finish();
    Game::shutdown();
    MipoSDKConfig::shutdown();
    MipoSDK::shutdown();
    _entry.reset();
    _engine.reset();
    engine::setLogSink(nullptr);
    engine::EventLog::instance().setSink(nullptr);  // the sink points at this App
}

void App::reboot() {
    shutdown();
    boot();
}

void App::frame(bool draw) {
    if (_opts.headless && stopSignal) throw StopRequested{static_cast<int>(stopSignal)};
    // pump() stands on the left so that it runs even when _quit is already set; a quit once
    // requested stays set.
    if (_input) _quit = !_input->pump() || _quit;
    MipoSDK::deliverStatus();
    _engine->step();
    Game::pollStore();
    // Counted after the step, so events emitted during the very first step carry frame 0.
    ++_frames;
    if (_input) {
        _input->afterStep();
        if (draw) _engine->render();
    }
}

// Elapsed time is saved in acc and spent in whole steps, which keeps the game's speed apart from
// the drawing rate. At 60 frames a second, 40 ms gives two steps and leaves about 6.7 ms for the
// next turn.
int App::runWindowed() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double acc = 0;
    while (!_quit) {
        auto now = clock::now();
        acc += std::chrono::duration<double>(now - last).count();
        last = now;
        // Read again on each turn, so a change of the engine's frame rate takes effect at once.
        double step = 1.0 / _engine->frameRate();
        if (acc > 0.25) acc = 0.25;  // after a stall, do not race to catch up
        if (acc < step) {
            if (!_input->pump()) break;
            // Sleep until the next step is due or an event arrives (the event
            // stays queued for the next pump), not in 1 ms naps.
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil((step - acc) * 1000))));
            continue;
        }
        while (acc >= step && !_quit) {
            acc -= step;
            // After a quit the current step is still completed; the loop conditions then end the
            // run.
            if (!_input->pump()) _quit = true;
            MipoSDK::deliverStatus();
            _engine->step();
            Game::pollStore();
            ++_frames;
            _input->afterStep();
        }
        // Drawn once however many steps were made, so catching up costs logic but no extra
        // drawing.
        _engine->render();
    }
    return 0;
}

}  // namespace mipo::app
