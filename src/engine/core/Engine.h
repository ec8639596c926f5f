#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/RenderContext.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SoundMixer;

namespace EventType {
inline constexpr const char* ACTIVATE = "activate";      // the application returned to the foreground
inline constexpr const char* DEACTIVATE = "deactivate";  // the application went to the background
inline constexpr const char* ACCELEROMETER = "accelerometer";
}  // namespace EventType

struct AccelerometerEvent : Event {
    AccelerometerEvent(double x, double y, double z) : Event(EventType::ACCELEROMETER), x(x), y(y), z(z) {}
    double x, y, z;  // in g
};

struct EngineConfig {
    int deviceWidth = 1280, deviceHeight = 720;  // full-screen size in pixels
    bool headless = false;
    bool fullscreen = false;
    // A window loads one file a frame, as headless runs do (a recorded
    // session then replays headless frame for frame).
    bool oneFilePerFrame = false;
    std::filesystem::path dataRoot;
    std::string title = "Mipo";
    // Data files the first loads will ask for: their pictures start decoding on
    // worker threads before the window is made, their sounds once the mixer is.
    std::vector<std::string> preload;
};

// The display framework: stage, clock, touch, assets, sound and rendering.
// There is one; the game reaches it through Engine::current().
class Engine {
public:
    static constexpr double FRAME_TIME = 1.0 / 60.0;
    static constexpr double DESIGN_HEIGHT = 795;

    explicit Engine(const EngineConfig& cfg);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // Stage width for a device: int((W − H) / (H / 795) + 795).
    static int designWidthFor(int deviceW, int deviceH);

    Stage& stage() { return *_stage; }
    // The device's own layer over the framework's output, in device pixels
    // (the boot picture lives here).
    Container& nativeStage() { return *_native; }
    // Drawn above everything, in stage units, and never hit by touches
    // (markers of the input itself, such as pinned fingers).
    Container& overlay() { return *_overlay; }
    std::shared_ptr<Stage> stagePtr() { return _stage; }
    Animator& animator();
    AssetManager& assets() { return *_assets; }
    SoundMixer& mixer() { return *_mixer; }
    TouchProcessor& touches() { return *_touches; }
    const EngineConfig& config() const { return _cfg; }
    bool headless() const { return _cfg.headless; }
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }

    // One logic frame: touches, frame events, the clock, sound, loading.
    void step();
    long long frame() const { return _frame; }
    // Whether the framework runs (false in the background).
    bool running() const { return _running; }
    void setRunning(bool r) { _running = r; }
    double frameRate() const { return _frameRate; }
    void setFrameRate(double f) { _frameRate = f > 0 ? f : 60; }

    // Draws the stage, letterboxed into the output, if anything changed.
    // On a software renderer only the regions that changed since the last
    // frame are drawn again when they are small; force draws everything.
    // Answers whether it drew.
    bool render(bool force = false);
    // How the last render drew: the whole output or changed regions only.
    bool lastRenderWasPartial() const { return _lastPartial; }
    // Renders the current frame (offscreen when headless) into a PNG.
    bool saveScreenshot(const std::filesystem::path& file);

    // Output pixels ↔ stage units.
    Point outputToStage(double px, double py) const;
    Point stageToOutput(double x, double y) const;
    double outputScale() const;

    // The render device was lost and rebuilt: reload textures and tell listeners.
    void handleDeviceReset();

    void dispatchKey(const std::string& type, int code, bool* defaultPrevented = nullptr);
    void dispatchStageEvent(const std::string& type);
    void dispatchAccelerometer(double x, double y, double z);


private:
    void outputSize(int& w, int& h) const;
    EngineConfig _cfg;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _offscreen = nullptr;
    std::unique_ptr<SoundMixer> _mixer;
    std::unique_ptr<AssetManager> _assets;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<Container> _native;
    std::shared_ptr<Container> _overlay;
    std::unique_ptr<TouchProcessor> _touches;
    // What the screen shows (the last frame's quads), for partial redraws.
    std::vector<RenderContext::Quad> _shown;
    std::vector<RenderContext::Quad> _spareQuads;  // the list before, kept for its storage
    bool _shownValid = false;
    int _shownW = 0, _shownH = 0;
    bool _software = false, _lastPartial = false;
    ScaledPictureCache _scaled;
    long long _frame = 0;
    bool _running = true;
    double _frameRate = 60;
};

}  // namespace engine
