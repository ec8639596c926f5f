/*
 * Brings up SDL, the loader, a window or an in-memory picture, the sound mixer and the display
 * tree, and then runs them frame by frame. step() advances the logic by a fixed FRAME_TIME, while
 * render() is called apart from it and draws when something has marked the picture dirty or the
 * caller forces it. A drawing is recorded as a list of quads; with a software renderer that list
 * is compared with the one on screen so that, where possible, just the changed regions are
 * painted. The dispatch methods hand outside events to the stage's listeners. current() reaches
 * the engine between its construction and the end of its destructor.
 */
#include "engine/core/Engine.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/anim/Clock.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Log.h"
#include "engine/render/Filters.h"
#include "engine/render/RenderContext.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {
// Set first in the constructor and cleared last in the destructor, so current() also works while
// the parts are built and torn down. current() does not check it: outside an engine's life, ask
// exists() first.
Engine* gCurrent = nullptr;

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
}

Engine& Engine::current() { return *gCurrent; }
bool Engine::exists() { return gCurrent != nullptr; }

// The stage width in design units that gives a stage DESIGN_HEIGHT high the shape of a w by h
// output. An output twice as wide as high gives DESIGN_HEIGHT for the square part plus as much
// again for the rest. Without a usable height the answer is a square stage.
int Engine::designWidthFor(int w, int h) {
    if (h <= 0) return static_cast<int>(DESIGN_HEIGHT);
    double scale = h / DESIGN_HEIGHT;
    return static_cast<int>((w - h) / scale + DESIGN_HEIGHT);
}

Animator& Engine::animator() { return mainAnimator(); }

Engine::Engine(const EngineConfig& cfg) : _cfg(cfg) {
    gCurrent = this;
    if (_cfg.deviceWidth <= 0) _cfg.deviceWidth = 1280;
    if (_cfg.deviceHeight <= 0) _cfg.deviceHeight = 720;
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    // Headless runs ask for neither video nor audio, so they start on a machine that has no
    // display or sound device.
    if (!_cfg.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0) logLine(std::string("SDL_Init: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    // The loader first, so that the first pictures decode while the window is made.
    _assets = std::make_unique<AssetManager>(_cfg.dataRoot, nullptr, nullptr);
    // The loader has no renderer or mixer yet; attach() further down hands it both once they
    // exist.
    _assets->preload(_cfg.preload);

    if (!_cfg.headless) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // SDL would otherwise also report a touch as a mouse event and the mouse as a touch, and
        // one press would arrive twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // A software renderer draws into the window's surface. Under X that
        // surface goes to the server as it is (shared memory) rather than through
        // a GL texture SDL would make for it, an upload and a GL draw a frame.
        // Accelerated renderers do not use the window surface.
        if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string(video) == "x11")
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_cfg.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(_cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _cfg.deviceWidth, _cfg.deviceHeight, wflags);
        if (!_window) logLine(std::string("SDL_CreateWindow: ") + SDL_GetError());
        if (_window) {
            // The game's own icon, when the data folder has one.
            auto icon = _cfg.dataRoot / "icon" / "app.png";
            if (SDL_Surface* pic = IMG_Load(icon.string().c_str())) {
                SDL_SetWindowIcon(_window, pic);
                SDL_FreeSurface(pic);
            }
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            if (!_renderer) logLine(std::string("SDL_CreateRenderer: ") + SDL_GetError());
        }
    }
    // Also reached when a window was made but both attempts at a renderer for it failed.
    if (!_renderer) {
        // Headless (or no display): draw into memory, for screenshots.
        _offscreen = SDL_CreateRGBSurfaceWithFormat(0, _cfg.deviceWidth, _cfg.deviceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_offscreen) _renderer = SDL_CreateSoftwareRenderer(_offscreen);
    }
    if (_renderer) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // Decides in render() whether scaled pictures are cached and whether a frame may be drawn
        // in parts.
        _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    auto sink = [](const std::string& s) { logLine(s); };
    _mixer = _cfg.headless ? SoundMixer::createHeadless(sink) : SoundMixer::createSdl(sink);
    _assets->attach(_renderer, _mixer.get());
    _stage = std::make_shared<Stage>(designWidthFor(_cfg.deviceWidth, _cfg.deviceHeight), DESIGN_HEIGHT);
    _native = std::make_shared<Sprite>();
    _overlay = std::make_shared<Sprite>();
    _touches = std::make_unique<TouchProcessor>(_stage.get());
}

// The order matters throughout. Display objects go before the assets, the assets before the mixer
// and the renderer that attach() gave them as plain pointers, and the renderer before the surface
// or window it draws into. The mixer closes its audio device and the fonts are closed while SDL
// and SDL_ttf are still up.
Engine::~Engine() {
    // Display objects and assets hold textures: release them before the renderer.
    if (_stage) {
        _stage->removeChildren(true);
        _stage->dispose();
    }
    if (_native) _native->removeChildren(true);
    _native.reset();
    if (_overlay) _overlay->removeChildren(true);
    _overlay.reset();
    mainAnimator().clear();
    _touches.reset();
    _stage.reset();
    _assets.reset();
    _scaled.clear();
    if (_mixer) _mixer->stopAll();
    _mixer.reset();
    FontLibrary::instance().closeAll();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_offscreen) SDL_FreeSurface(_offscreen);
    if (_window) SDL_DestroyWindow(_window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    gCurrent = nullptr;
}

// One logic frame of fixed length, whatever the real time between calls. Touches go first, so that
// frame listeners and animations already see this frame's input; loading comes after them. While
// the engine is not running only the frame count and the sound go on.
void Engine::step() {
    ++_frame;
    if (_running) {
        _touches->advance();
        _stage->broadcastFrameTick(FRAME_TIME);
        mainAnimator().advance(FRAME_TIME);
        // A window loads for up to half a frame each frame; headless runs one
        // file a frame, so that they repeat exactly.
        _assets->advance(_cfg.headless || _cfg.oneFilePerFrame ? 0 : FRAME_TIME / 2);
    }
    // Sound keeps its own time: it is muted, not frozen, in the background.
    _mixer->update(FRAME_TIME);
}

// On a high-density display the renderer has more pixels than the window has units, so its own
// size is asked for. Without a window the configured size is the size of the in-memory picture.
void Engine::outputSize(int& w, int& h) const {
    w = _cfg.deviceWidth;
    h = _cfg.deviceHeight;
    if (_window && _renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
}

double Engine::outputScale() const {
    int w, h;
    outputSize(w, h);
    // The smaller ratio, so that the whole stage fits and the spare room becomes bars. A 1000 by
    // 500 stage in a 1200 by 500 output gets scale 1, not 1.2.
    return std::min(w / _stage->stageWidth(), h / _stage->stageHeight());
}

// Takes off the bar on the left and top, then the scale: with a 1000 by 500 stage centred in 1200
// by 500 the bars are 100 wide, and output x 150 is stage x 50. A point on a bar comes out outside
// the stage. stageToOutput() is the inverse, and both must place the stage just as render() does.
Point Engine::outputToStage(double px, double py) const {
    int w, h;
    outputSize(w, h);
    double s = outputScale();
    double ox = (w - _stage->stageWidth() * s) / 2, oy = (h - _stage->stageHeight() * s) / 2;
    return {(px - ox) / s, (py - oy) / s};
}

namespace {
constexpr int MAX_DIRTY_RECTS = 8;

// Adds the on-screen part of `r` and keeps the list free of overlaps, so that the summed area in
// render() counts no pixel twice. A merged rectangle is larger and may now touch one that was
// clear before, so the search starts again after each merge. When a ninth rectangle would remain,
// all of them become one box around the lot.
void addDirty(std::vector<SDL_Rect>& rects, SDL_Rect r, const SDL_Rect& screen) {
    if (!SDL_IntersectRect(&r, &screen, &r)) return;
    // Rectangles that overlap are drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (SDL_HasIntersection(&rects[i], &r)) {
                SDL_UnionRect(&rects[i], &r, &r);
                rects.erase(rects.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    rects.push_back(r);
    if (rects.size() > MAX_DIRTY_RECTS) {
        SDL_Rect all = rects[0];
        for (auto& k : rects) SDL_UnionRect(&all, &k, &all);
        rects.assign(1, all);
    }
}

// The regions where two frames' quads differ: the quads that differ after
// the common head and tail of the two lists, where they were and where they are.
std::vector<SDL_Rect> changedRegions(const std::vector<RenderContext::Quad>& was,
                                     const std::vector<RenderContext::Quad>& now, const SDL_Rect& screen) {
    size_t head = 0, n = std::min(was.size(), now.size());
    while (head < n && was[head] == now[head]) ++head;
    // The tail stops where the head ended, so no quad is counted in both. From A A to A A A the
    // head takes two, the tail none, and one added quad is left over.
    size_t tail = 0;
    while (tail < n - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    std::vector<SDL_Rect> rects;
    size_t wasEnd = was.size() - tail, nowEnd = now.size() - tail;
    // With equally long middles the quads are compared pair by pair, and those that stayed the
    // same in between cost nothing.
    if (wasEnd - head == nowEnd - head) {
        for (size_t i = head; i < wasEnd; ++i)
            if (!(was[i] == now[i])) {
                addDirty(rects, was[i].box, screen);
                addDirty(rects, now[i].box, screen);
            }
    } else {
        // Quads came or went, so the middles cannot be paired and all of both count as changed.
        // From A B C to A N B C the head is A and the tail B C, which leaves just the box of N.
        for (size_t i = head; i < wasEnd; ++i) addDirty(rects, was[i].box, screen);
        for (size_t i = head; i < nowEnd; ++i) addDirty(rects, now[i].box, screen);
    }
    return rects;
}
}  // namespace

Point Engine::stageToOutput(double x, double y) const {
    int w, h;
    outputSize(w, h);
    double s = outputScale();
    double ox = (w - _stage->stageWidth() * s) / 2, oy = (h - _stage->stageHeight() * s) / 2;
    return {x * s + ox, y * s + oy};
}

// Records the stage, the native layer and the overlay in that order, later ones on top, then
// paints either the regions that changed or the whole picture. Answers false when nothing was
// drawn, and then nothing is presented either.
bool Engine::render(bool force) {
    if (!_renderer) return false;
    if (!force && !DisplayObject::renderDirty()) return false;
    // Cleared before drawing, so that a change made while the objects render asks for another
    // frame.
    DisplayObject::setRenderDirty(false);
    int w, h;
    outputSize(w, h);
    double s = outputScale();
    double ox = (w - _stage->stageWidth() * s) / 2, oy = (h - _stage->stageHeight() * s) / 2;
    Matrix root{s, 0, 0, s, ox, oy};
    // Nothing outside the stage is drawn: the bars of a window of another
    // shape stay clear of parked curtains and other off-stage art.
    SDL_Rect clip{static_cast<int>(std::floor(ox)), static_cast<int>(std::floor(oy)),
                  static_cast<int>(std::ceil(_stage->stageWidth() * s)), static_cast<int>(std::ceil(_stage->stageHeight() * s))};
    SDL_Rect whole{0, 0, w, h};
    SDL_Rect screen;
    // Without any overlap the screen counts as empty, whatever the failed intersection left in it.
    if (!SDL_IntersectRect(&clip, &whole, &screen)) screen = {0, 0, 0, 0};
    bool screenWhole = contains(clip, whole);
    // A filter draws as it goes, so its frame is drawn whole.
    bool partialAllowed = _software && !force && _shownValid && _shownW == w && _shownH == h && filterCount() == 0;
    _lastPartial = false;
    {
        RenderContext ctx(_renderer, _software ? &_scaled : nullptr, clip, screenWhole, std::move(_spareQuads));
        // A whole redraw is cleared right away. When a partial one is possible the clear has to
        // wait, since the last picture is still needed if only regions of it change.
        if (!partialAllowed) {
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
            SDL_RenderSetClipRect(_renderer, &clip);
        }
        ctx.drawSolid(root, {0, 0, _stage->stageWidth(), _stage->stageHeight()}, Color::fromRgb(_stage->color()));
        _stage->render(ctx, root, 1.0);
        // The native layer is laid out in configured device pixels, fitted and centred on its own
        // and not by the stage's scale. 1280 by 720 in an output of 2560 by 1440 gives 2.
        double ns = std::min(static_cast<double>(w) / _cfg.deviceWidth, static_cast<double>(h) / _cfg.deviceHeight);
        Matrix native{ns, 0, 0, ns, (w - _cfg.deviceWidth * ns) / 2, (h - _cfg.deviceHeight * ns) / 2};
        _native->render(ctx, native, 1.0);
        _overlay->render(ctx, root, 1.0);
        std::vector<RenderContext::Quad> quads = ctx.takeQuads();
        bool drawn = false;
        if (partialAllowed) {
            std::vector<SDL_Rect> dirty = changedRegions(_shown, quads, screen);
            long long area = 0;
            for (auto& r : dirty) area += static_cast<long long>(r.w) * r.h;
            // One quad that cannot be clipped exactly to one of the regions is enough to give up
            // on parts: its pixels there could differ from those of a whole redraw and leave a
            // visible seam.
            bool exact = true;
            for (auto& r : dirty)
                for (auto& q : quads)
                    if (!ctx.clipExact(q, r)) exact = false;
            // Much changed: drawing everything once is cheaper than regions.
            if (exact && area * 2 <= static_cast<long long>(screen.w) * screen.h) {
                // Regions are used up to half of the screen's area, 250000 pixels of 1000 by 500.
                // With no region at all the loop does nothing, and the picture already there is
                // presented again.
                for (auto& r : dirty) {
                    SDL_RenderSetClipRect(_renderer, &r);
                    // As the clear of a whole redraw does.
                    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
                    SDL_RenderFillRect(_renderer, &r);
                    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                    // Goes through the full list and not just the changed quads, because the
                    // region was blanked and whatever lies under or over the change has to come
                    // back.
                    ctx.drawRecorded(quads, r);
                }
                drawn = true;
                _lastPartial = true;
            } else {
                SDL_RenderSetClipRect(_renderer, nullptr);
                SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
                SDL_RenderClear(_renderer);
                SDL_RenderSetClipRect(_renderer, &clip);
            }
        }
        if (!drawn) ctx.drawRecorded(quads, clip);
        // The list may serve the next frame's comparison only if it describes the whole picture,
        // which it does not once some quads were flushed early.
        _shownValid = _software && !ctx.flushedEarly();
        // After the swap `quads` holds the previous frame's list, whose storage is handed on
        // below.
        if (_shownValid) _shown.swap(quads);
        else _shown.clear();
        _spareQuads = std::move(quads);  // the next frame records into it
        // A later frame of another size is drawn whole, as its quads and pixels no longer line up
        // with these.
        _shownW = w;
        _shownH = h;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderPresent(_renderer);
    _scaled.endFrame();
    return true;
}

// Answers false when there is no renderer, no memory for the picture, or when reading or writing
// fails. The file has the output's pixel size, which can exceed the window's size.
bool Engine::saveScreenshot(const std::filesystem::path& file) {
    if (!_renderer) return false;
    render(true);
    int w, h;
    outputSize(w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.string().c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) logLine("screenshot: cannot write " + file.string() + ": " + SDL_GetError());
    return ok;
}

// Drops what was built on the lost textures and has the assets restored before the events go out,
// so that listeners find them in place. The recorded list is void as well, which makes the next
// render a whole one.
void Engine::handleDeviceReset() {
    _shownValid = false;
    _scaled.clear();
    _assets->restoreTextures(_renderer);
    DisplayObject::setRenderDirty(true);
    dispatchStageEvent(EventType::DEVICE_RESTORED);
    dispatchStageEvent(EventType::TEXTURES_RESTORED);
}

// The stage is both target and current target, and its listeners are called directly.
// `defaultPrevented` may be null; otherwise it tells the caller whether a listener asked to
// suppress the key's usual effect.
void Engine::dispatchKey(const std::string& type, int code, bool* defaultPrevented) {
    KeyEvent e(type, code);
    e.setTarget(_stage.get());
    e.setCurrentTarget(_stage.get());
    _stage->invokeListeners(e);
    if (defaultPrevented) *defaultPrevented = e.defaultPrevented();
}

void Engine::dispatchStageEvent(const std::string& type) {
    Event e(type);
    e.setTarget(_stage.get());
    e.setCurrentTarget(_stage.get());
    _stage->invokeListeners(e);
}

void Engine::dispatchAccelerometer(double x, double y, double z) {
    AccelerometerEvent e(x, y, z);
    e.setTarget(_stage.get());
    e.setCurrentTarget(_stage.get());
    _stage->invokeListeners(e);
}

}  // namespace engine
