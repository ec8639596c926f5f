/*
 * Turns SDL window events into the touches, keys, accelerometer samples and stage events the
 * engine understands. pump() drains the SDL queue through handle(), which passes each event on to
 * small senders; these write the input to the recorder, if there is one, before giving it to the
 * engine. Finger ids are shared out so that sources never clash: 0 for the mouse, 1 to 9 for pins,
 * 10 and up for real fingers. afterStep() must follow each logic step, since it counts steps to
 * time the shake and notices screen changes.
 */
#include "app/DesktopInput.h"

#include <cmath>

#include "app/App.h"
#include "automation/SessionRecorder.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/GameMain.h"
#include "log.h"

namespace mipo::app {

using engine::TouchPhase;

namespace {
constexpr double PIN_RADIUS = 24;  // stage units: a right click this close to a pin lifts it (its ring's size)
constexpr double STANDARD_GRAVITY = 9.80665;
}  // namespace

DesktopInput::DesktopInput(App& app, automation::SessionRecorder* recorder)
    : _app(app), _recorder(recorder), _markers(std::make_unique<PinMarkers>(app.engine(), PIN_RADIUS)),
      _screenChanges(Game::screenChanges()) {
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    // The first accelerometer found is used. With none, _accel stays null and sensor events are
    // ignored.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            _accel = SDL_SensorOpen(i);
            break;
        }
}

DesktopInput::~DesktopInput() {
    if (_accel) SDL_SensorClose(_accel);
}

// Returns as soon as a quit event is met, leaving later events in the queue.
bool DesktopInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        handle(e);
    }
    return true;
}

// Letters become capitals, so 'a' (97) gives 65. Other keys keep their low 16 bits. The arrows
// need their own cases because SDL numbers them from scancodes: the left arrow would otherwise be
// cut down to 80, the same as P.
int DesktopInput::keyCode(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_ESCAPE: return GameMain::BACK_KEY;
    case SDLK_KP_ENTER: return SDLK_RETURN;  // both Enter keys answer 13
    default: return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : static_cast<int>(k & 0xffff);
    }
}

void DesktopInput::key(const SDL_KeyboardEvent& k, bool down) {
    auto& eng = _app.engine();
    if (down && k.keysym.sym == SDLK_F11) {
        bool full = SDL_GetWindowFlags(eng.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(eng.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        eng.render(true);
        return;
    }
    if (down && k.keysym.sym == SHAKE_KEY) {
        // Only arms the shake; afterStep() sends the samples. Pressing the key again during a
        // shake starts it over.
        _shakeSamples = 8;  // four left-right swings
        _shakeFrame = 0;
        return;
    }
    // Auto-repeat is dropped, so the game gets one KEY_DOWN for a held key.
    if (down && k.repeat) return;
    bool prevented = false;
    if (_recorder) _recorder->key(down, keyCode(k.keysym.sym));
    eng.dispatchKey(down ? engine::EventType::KEY_DOWN : engine::EventType::KEY_UP, keyCode(k.keysym.sym), &prevented);
    // The back key closes the window unless a listener prevented it. The quit event is queued and
    // met by the same pump() loop that called this handler.
    if (down && keyCode(k.keysym.sym) == GameMain::BACK_KEY && !prevented) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void DesktopInput::mouseFinger(int id, int phase, int px, int py) {
    engine::Point p = _app.engine().outputToStage(px, py);
    touch(id, phase, p.x, p.y);
}

// Mouse, pins and real fingers all pass through here, already in stage units, so a recording does
// not depend on the window's size.
void DesktopInput::touch(int id, int phase, double x, double y) {
    if (_recorder) _recorder->touch(id, phase, x, y);
    _app.engine().touches().enqueue(id, static_cast<TouchPhase>(phase), x, y);
}

// A right click lifts the pin it lands on, or pins a new finger there.
void DesktopInput::rightClick(int px, int py) {
    engine::Point p = _app.engine().outputToStage(px, py);
    // With a pin at (100, 100), a click at (110, 110) is about 14 units off and lifts it; one at
    // (120, 120) is about 28 off and sets a new pin. Ended is sent at the pin's own position, not
    // the click's.
    for (auto it = _pins.begin(); it != _pins.end(); ++it)
        if (std::hypot(it->x - p.x, it->y - p.y) < PIN_RADIUS) {
            touch(it->id, static_cast<int>(TouchPhase::Ended), it->x, it->y);
            _markers->hide(it->id);
            _pins.erase(it);
            return;
        }
    // Finds the lowest free id. The pins are in no order of id, so the whole list is searched
    // again after each step up: with 1 and 3 in use the answer is 2.
    int id = 1;
    for (bool used = true; used;) {
        used = false;
        for (auto& pin : _pins) used = used || pin.id == id;
        if (used) ++id;
    }
    // Ids from 10 belong to real fingers, so a tenth pin is refused.
    if (id > 9) return;
    _pins.push_back({id, p.x, p.y});
    _markers->show(id, p.x, p.y);
    touch(id, static_cast<int>(TouchPhase::Began), p.x, p.y);
}

void DesktopInput::liftPins() {
    for (const auto& pin : _pins) touch(pin.id, static_cast<int>(TouchPhase::Ended), pin.x, pin.y);
    _pins.clear();
    _markers->hideAll();
}

void DesktopInput::stageEvent(bool toBackground) {
    if (_recorder) _recorder->background(toBackground);
    _app.engine().dispatchStageEvent(toBackground ? engine::EventType::DEACTIVATE : engine::EventType::ACTIVATE);
}

void DesktopInput::accel(double x, double y, double z) {
    if (_recorder) _recorder->accel(x, y, z);
    _app.engine().dispatchAccelerometer(x, y, z);
}

void DesktopInput::handle(const SDL_Event& e) {
    auto& eng = _app.engine();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. Without the test one real finger
        // would press twice, as itself and as finger 0.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
            _mouseDown = true;
            mouseFinger(0, static_cast<int>(TouchPhase::Began), e.button.x, e.button.y);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            rightClick(e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && _mouseDown)
            mouseFinger(0, static_cast<int>(TouchPhase::Moved), e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // Focus loss clears _mouseDown, so a release that comes after it does not end a touch that
        // was already cancelled.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            mouseFinger(0, static_cast<int>(TouchPhase::Ended), e.button.x, e.button.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: x = 0.5 on an output 1280 wide
        // becomes pixel 640 before the change to stage units.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(eng.renderer(), &w, &h);
        engine::Point p = eng.outputToStage(e.tfinger.x * w, e.tfinger.y * h);
        // SDL's finger ids are mapped to the game's own, and the counter only rises, so a new
        // touch never takes the id of an earlier one.
        if (e.type == SDL_FINGERDOWN) _fingers[e.tfinger.fingerId] = _nextFinger++;
        auto it = _fingers.find(e.tfinger.fingerId);
        // A move or release whose press was not seen here has no id and is dropped.
        if (it == _fingers.end()) break;
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        touch(it->second, static_cast<int>(ph), p.x, p.y);
        if (ph == TouchPhase::Ended) _fingers.erase(it);
        break;
    }
    case SDL_KEYDOWN: key(e.key, true); break;
    case SDL_KEYUP: key(e.key, false); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising can bring both events; the flag turns them into a single DEACTIVATE, and
            // likewise a single ACTIVATE on return.
            if (!_background) {
                _background = true;
                // The touches are cancelled inside the engine without passing through touch(), so
                // the recorder has to be told separately.
                if (_recorder) _recorder->liftAll();
                eng.touches().cancelAll();
                _mouseDown = false;
                // The pinned fingers went with the other touches.
                _pins.clear();
                _markers->hideAll();
                stageEvent(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (_background) {
                _background = false;
                stageEvent(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            eng.render(true);
            break;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        eng.handleDeviceReset();
        _markers->restore();
        break;
    case SDL_SENSORUPDATE:
        // SDL reports metres per second squared and the game is given multiples of gravity, so
        // 9.80665 becomes 1.0. Events from other sensors are passed over.
        if (_accel && e.sensor.which == SDL_SensorGetInstanceID(_accel))
            accel(e.sensor.data[0] / STANDARD_GRAVITY, e.sensor.data[1] / STANDARD_GRAVITY,
                  e.sensor.data[2] / STANDARD_GRAVITY);
        break;
    default: break;
    }
}

void DesktopInput::afterStep() {
    // A pin belongs to the screen it was put on.
    if (Game::screenChanges() != _screenChanges) {
        _screenChanges = Game::screenChanges();
        liftPins();
    }
    if (_shakeSamples <= 0) return;
    // One sample goes out on every sixth step: on steps 1, 7, 13 and so on to 43 for the eight of
    // a full shake. Even counts left give +0.6 and odd ones -0.6, so the swings alternate.
    if (_shakeFrame++ % 6 != 0) return;
    double x = (_shakeSamples % 2 == 0) ? 0.6 : -0.6;
    --_shakeSamples;
    accel(x, 0, 0);
}

}  // namespace mipo::app
