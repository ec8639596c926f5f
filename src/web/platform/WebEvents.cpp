// The web platform's window and input: the page's canvas stands for the
// window; its mouse, touch, key, visibility and device-motion events are
// queued as the desktop's events are, in output pixels (the canvas's drawing
// buffer, device pixels), so the desktop's input handling runs unchanged.
#include <SDL.h>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <deque>
#include <string>

// Browser callbacks turn page events into SDL_Event records and append them to one queue, and
// SDL_PollEvent hands them out in arrival order. SDL_CreateWindow registers those callbacks, so
// none of them runs before it. Resizes have no callback: each poll compares the canvas size with
// the last one seen and queues a change itself. Motion readings pass only while the sensor is
// open. An F11 press is the exception to the path: it switches full screen inside its callback and
// updates the window's flags without entering the queue.
struct SDL_Window {
    Uint32 flags = 0;
};
struct SDL_Sensor {
    SDL_SensorID id = 1;
};

namespace {

constexpr const char* CANVAS = "#canvas";
constexpr std::size_t MAX_QUEUED = 4096;  // a stalled page drops input past this rather than grow

std::deque<SDL_Event> gQueue;
SDL_Window* gWindow = nullptr;
// Gates onMotion: its listener is registered with the window, but readings are dropped until
// SDL_SensorOpen sets this.
bool gSensorOpen = false;
// The canvas size last reported, in drawing-buffer pixels. SDL_CreateWindow seeds it, so the first
// poll reports a resize only if the canvas changed since then.
int gLastW = 0, gLastH = 0;

void push(const SDL_Event& e) {
    // When the queue is full the new event is the one dropped; those already waiting keep their
    // order.
    if (gQueue.size() < MAX_QUEUED) gQueue.push_back(e);
}

// CSS pixels of the canvas to its drawing-buffer pixels.
void toOutput(double cssX, double cssY, int& x, int& y) {
    double cw = 0, ch = 0;
    int w = 0, h = 0;
    emscripten_get_element_css_size(CANVAS, &cw, &ch);
    emscripten_get_canvas_element_size(CANVAS, &w, &h);
    // With a canvas 800 CSS pixels wide over a 1600-pixel buffer, cssX 100 becomes 200. A canvas
    // without a layout size would divide by zero, so the coordinate then passes unscaled.
    x = cw > 0 ? static_cast<int>(cssX * w / cw) : static_cast<int>(cssX);
    y = ch > 0 ? static_cast<int>(cssY * h / ch) : static_cast<int>(cssY);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void*) {
    SDL_Event e{};
    int x, y;
    toOutput(static_cast<double>(m->targetX), static_cast<double>(m->targetY), x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = static_cast<Uint32>(m->buttons);
    } else {
        e.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // The browser numbers the buttons 0 left, 1 middle, 2 right, which differs from SDL's
        // constants; any number other than 0 and 2 is reported as the middle button.
        e.button.button = m->button == 0 ? SDL_BUTTON_LEFT : m->button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* t, void*) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(CANVAS, &cw, &ch);
    // The positions below are divided by this size, so touches on a canvas with no area are
    // swallowed.
    if (cw <= 0 || ch <= 0) return EM_TRUE;
    Uint32 kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? SDL_FINGERDOWN
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? SDL_FINGERMOTION
                                                       : SDL_FINGERUP;  // end and cancel
    for (int i = 0; i < t->numTouches; ++i) {
        const EmscriptenTouchPoint& p = t->touches[i];
        // The browser lists the other fingers still down along with the one that moved or lifted.
        // Without this test, lifting one finger would queue an "up" for all of them.
        if (!p.isChanged) continue;
        SDL_Event e{};
        e.type = kind;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = p.identifier;
        // SDL gives finger positions as fractions of the window, not pixels: 200 on a canvas 800
        // CSS pixels wide becomes 0.25. The drawing-buffer size therefore plays no part here,
        // unlike in onMouse.
        e.tfinger.x = static_cast<float>(p.targetX / cw);
        e.tfinger.y = static_cast<float>(p.targetY / ch);
        push(e);
    }
    // Handled: the browser makes no mouse events of it and does not scroll.
    return EM_TRUE;
}

// Maps the character or key name the browser reports, which follows the user's keyboard layout, to
// SDL's key code. Returns 0 for a key with no mapping, which onKey leaves to the browser.
SDL_Keycode keycodeOf(const EmscriptenKeyboardEvent* k) {
    std::string key = k->key;
    if (key == "ArrowLeft") return SDLK_LEFT;
    if (key == "ArrowRight") return SDLK_RIGHT;
    if (key == "ArrowUp") return SDLK_UP;
    if (key == "ArrowDown") return SDLK_DOWN;
    if (key == "Escape") return SDLK_ESCAPE;
    if (key == "F9") return SDLK_F9;
    if (key == "F11") return SDLK_F11;
    // Both Enter keys report the same name; only the physical code tells the keypad's apart.
    if (key == "Enter") return std::strcmp(k->code, "NumpadEnter") == 0 ? SDLK_KP_ENTER : SDLK_RETURN;
    if (key == "Backspace") return '\b';
    if (key == "Tab") return '\t';
    // One byte means one ASCII character. Names such as "Shift" are longer, and so are non-ASCII
    // letters in UTF-8, so both fall through to 0.
    if (key.size() == 1) {
        unsigned char c = static_cast<unsigned char>(key[0]);
        // SDL names letter keys by their lower-case character, so "Q" typed with Shift gives the
        // same code as "q": 81 - 65 + 97 = 113.
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
    return 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void*) {
    SDL_Keycode sym = keycodeOf(k);
    if (!sym) return EM_FALSE;
    if (sym == SDLK_F11 && type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // Full screen is granted only inside the key's own handler.
        if (gWindow && (gWindow->flags & SDL_WINDOW_FULLSCREEN)) {
            emscripten_exit_fullscreen();
            // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit tested above,
            // so clearing it here and setting it below is what makes the next press go the other
            // way.
            gWindow->flags &= ~SDL_WINDOW_FULLSCREEN_DESKTOP;
        } else {
            // EM_FALSE asks for full screen at once instead of deferring the request to a later
            // event handler.
            emscripten_request_fullscreen(CANVAS, EM_FALSE);
            if (gWindow) gWindow->flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        return EM_TRUE;
    }
    SDL_Event e{};
    e.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = k->repeat ? 1 : 0;
    push(e);
    // The game's keys do not also scroll the page or leave it.
    return sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_ESCAPE ||
           sym == SDLK_F9;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* v, void*) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = v->hidden ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    push(e);
    return EM_FALSE;
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* m, void*) {
    // Only readings that include gravity are used; a device that reports none queues nothing.
    if (!gSensorOpen || !(m->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
        return EM_FALSE;
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    // Must equal the id in SDL_Sensor, by which a reader matches the update to its sensor.
    e.sensor.which = 1;
    e.sensor.data[0] = static_cast<float>(m->accelerationIncludingGravityX);
    e.sensor.data[1] = static_cast<float>(m->accelerationIncludingGravityY);
    e.sensor.data[2] = static_cast<float>(m->accelerationIncludingGravityZ);
    push(e);
    return EM_FALSE;
}

// Serves both the lost and the restored event. The loss is only acknowledged: returning true
// prevents the browser's default action, without which it would never restore the context. The
// reset event waits for the restoration, when there is a context to rebuild textures in.
EM_BOOL onContextLost(int type, const void*, void*) {
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTRESTORED) push(e);
    return EM_TRUE;
}

// A resized canvas (the page follows the browser window and rotations).
void noticeResize() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(CANVAS, &w, &h);
    if (w == gLastW && h == gLastH) return;
    gLastW = w;
    gLastH = h;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    push(e);
}

}  // namespace

EM_JS(int, web_has_motion_sensor, (), { return typeof DeviceMotionEvent !== 'undefined' ? 1 : 0; });
// Returns 0 when the page's share function accepts the text, and -1 when it declines or the page
// provides none.
EM_JS(int, web_copy_text, (const char* text), {
    if (Module.mipoShare) return Module.mipoShare(UTF8ToString(text)) ? 0 : -1;
    return -1;
});
extern "C" {

SDL_Window* SDL_CreateWindow(const char*, int, int, int, int, Uint32 flags) {
    // A second call finds the window still there and must not register the listeners again; it
    // only replaces the flags.
    if (!gWindow) {
        gWindow = new SDL_Window();
        emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, onMouse);
        // Listened for on the whole browser window, so a button pressed on the canvas and released
        // outside it still produces its "up" event.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
        emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, onMouse);
        emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, onTouch);
        emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, onTouch);
        emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, onTouch);
        emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, onTouch);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
        emscripten_set_devicemotion_callback(nullptr, EM_TRUE, onMotion);
        emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_TRUE,
                                                 reinterpret_cast<em_webgl_context_callback>(onContextLost));
        emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_TRUE,
                                                     reinterpret_cast<em_webgl_context_callback>(onContextLost));
        emscripten_get_canvas_element_size(CANVAS, &gLastW, &gLastH);
    }
    // Full-screen flags asked for by the caller are removed, because the page enters full screen
    // only from the F11 handler, which sets them itself.
    gWindow->flags = flags & ~SDL_WINDOW_FULLSCREEN_DESKTOP;
    return gWindow;
}

// The canvas and its listeners stay for a later boot in the same page.
void SDL_DestroyWindow(SDL_Window*) { gQueue.clear(); }
void SDL_SetWindowIcon(SDL_Window*, SDL_Surface*) {}
Uint32 SDL_GetWindowFlags(SDL_Window* w) { return w ? w->flags : 0; }
int SDL_SetWindowFullscreen(SDL_Window*, Uint32) { return 0; }  // F11 is handled as the key arrives

int SDL_PollEvent(SDL_Event* e) {
    // Checked before the queue is read, so a resize found now can be returned by this same call if
    // nothing else is waiting.
    noticeResize();
    if (gQueue.empty()) return 0;
    if (e) *e = gQueue.front();
    gQueue.pop_front();
    return 1;
}

int SDL_PushEvent(SDL_Event* e) {
    push(*e);
    return 1;
}

// The page never blocks: the browser calls the frame when it is due.
int SDL_WaitEventTimeout(SDL_Event*, int) { return gQueue.empty() ? 0 : 1; }

int SDL_NumSensors(void) { return web_has_motion_sensor(); }
SDL_SensorType SDL_SensorGetDeviceType(int index) { return index == 0 ? SDL_SENSOR_ACCEL : SDL_SENSOR_INVALID; }
// There is one sensor, index 0, kept in static storage: callers share the same handle, and closing
// it frees nothing but only stops the readings.
SDL_Sensor* SDL_SensorOpen(int index) {
    if (index != 0) return nullptr;
    gSensorOpen = true;
    static SDL_Sensor sensor;
    return &sensor;
}
void SDL_SensorClose(SDL_Sensor*) { gSensorOpen = false; }
SDL_SensorID SDL_SensorGetInstanceID(SDL_Sensor* s) { return s ? s->id : -1; }

int SDL_SetClipboardText(const char* text) {
    if (web_copy_text(text ? text : "") != 0) return SDL_SetError("the page could not share the text");
    return 0;
}

}  // extern "C"
