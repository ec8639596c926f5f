#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "app/PinMarkers.h"

namespace automation {
class SessionRecorder;
}

namespace mipo::app {

class App;

// Window input: the left mouse button is finger 0, real touch screens give
// real fingers, the right button pins and unpins extra fingers (each shown
// by a ring; a screen change lifts them all), arrows are the key codes
// 37..40, Escape is the back key, F9 shakes, F11 toggles full screen, and
// losing focus sends the game to the background.
class DesktopInput {
public:
    static constexpr int SHAKE_KEY = SDLK_F9;
    // With a recorder, every input given to the game is also written down.
    DesktopInput(App& app, automation::SessionRecorder* recorder = nullptr);
    ~DesktopInput();
    // Handles pending window events; false when the window was closed.
    bool pump();
    // Per logic frame: the shake key's samples; pins lifted after a screen change.
    void afterStep();
    std::size_t pinCount() const { return _pins.size(); }
    const PinMarkers* markers() const { return _markers.get(); }

private:
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& k, bool down);
    void mouseFinger(int id, int phase, int px, int py);
    void touch(int id, int phase, double x, double y);
    void stageEvent(bool toBackground);
    void rightClick(int px, int py);
    void liftPins();
    void accel(double x, double y, double z);
    static int keyCode(SDL_Keycode k);

    App& _app;
    automation::SessionRecorder* _recorder;
    bool _mouseDown = false;
    struct Pin {
        int id;
        double x, y;
    };
    std::vector<Pin> _pins;
    std::unique_ptr<PinMarkers> _markers;
    long long _screenChanges = 0;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFinger = 10;
    int _shakeSamples = 0, _shakeFrame = 0;
    SDL_Sensor* _accel = nullptr;
    bool _background = false;
};

}  // namespace mipo::app
