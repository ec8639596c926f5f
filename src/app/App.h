#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class Engine;
class NativeHost;
}  // namespace engine

namespace mipo {
class MipoGame;
}
namespace automation {
class SessionRecorder;
}

namespace mipo::app {

class DesktopInput;

// Thrown out of App::frame in a headless run once SIGINT or SIGTERM has come,
// so that the run ends through the normal shutdown (and its temporary store
// is removed).
struct StopRequested {
    int signal;
};

// One run of the application: the engine, the game on it, the store folder
// and the native part. Boots, steps frames, reboots on the same store.
class App {
public:
    explicit App(Options opts);
    ~App();

    // Every event line the game reports, with the frame it came in.
    using EventSink = std::function<void(long long frame, const std::string& line)>;
    void setEventSink(EventSink s) { _sink = std::move(s); }

    // With --record, a window fails to boot when the file cannot be written.
    bool boot();
    void shutdown();
    void reboot();

    // One logic frame (and, with a window, input and, when `draw`, drawing).
    // Headless, throws StopRequested after SIGINT or SIGTERM.
    void frame(bool draw = true);
    long long frameCount() const { return _frames; }
    bool quitRequested() const { return _quit; }

    // Runs the window until it is closed.
    int runWindowed();

    engine::Engine& engine() { return *_engine; }
    engine::NativeHost* native() { return _native.get(); }
    // The window's input (null headless).
    const DesktopInput* input() const { return _input.get(); }
    const Options& options() const { return _opts; }
    const std::filesystem::path& storeDir() const { return _storeDir; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    bool traces(const std::string& kind) const { return _opts.trace.count(kind) > 0; }

    static std::filesystem::path findDataDir(const Options& o);

private:
    void emit(const std::string& line);
    Options _opts;
    std::filesystem::path _dataDir, _storeDir;
    bool _tempStore = false;
    std::unique_ptr<engine::NativeHost> _native;
    std::unique_ptr<engine::Engine> _engine;
    std::shared_ptr<MipoGame> _entry;
    std::unique_ptr<automation::SessionRecorder> _recorder;
    std::unique_ptr<DesktopInput> _input;
    EventSink _sink;
    long long _frames = 0;
    bool _quit = false;
};

}  // namespace mipo::app
