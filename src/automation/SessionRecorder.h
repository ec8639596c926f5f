#pragma once
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "automation/ScriptRunner.h"

namespace mipo::app {
class App;
}

namespace automation {

// Writes what the player does in a window as a play script that replays the
// session headless: the store as it was at the start (`store` lines), then
// every touch, key, accelerometer sample and trip to the background, with
// the frames between them, and at the end the screen, level and outcome the
// session ended on as checks. A finger goes down on an object by name when
// that name makes a script touch the same object the player touched, at its
// stage position otherwise; moves are relative to where it went down.
class SessionRecorder {
public:
    SessionRecorder(mipo::app::App& app, std::filesystem::path file);
    ~SessionRecorder();
    bool ok() const { return _file != nullptr; }

    // After the boot has opened the store, before the first frame.
    void begin();
    // Stage coordinates; phase as engine::TouchPhase. Ids 0..9 are kept,
    // others take a free one.
    void touch(int id, int phase, double x, double y);
    // Every finger still down lifts (the window lost the focus).
    void liftAll();
    void key(bool down, int code);
    void accel(double x, double y, double z);
    void background(bool toBackground);
    // The session ends: the last wait, then the checks.
    void finish();

private:
    void line(const std::string& text, long long framesTaken);
    void waitUntil(long long frame);
    void waitUntilNow();
    void flushMoves();
    int scriptFinger(int id, bool down);

    mipo::app::App& _app;
    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    ScriptRunner _lookup;       // finds targets as a replay will
    long long _scriptFrame = 0; // the frame a replay has reached after the lines so far
    bool _finished = false;
    bool _flushing = false;
    struct Finger {
        bool down = false;
        double x = 0, y = 0;    // where the script has the finger
        double dx = 0, dy = 0;  // the script's position less the player's
        long long pendingFrame = -1;  // a move not written yet, made in that frame
        double px = 0, py = 0;        // its position (the player's)
    };
    Finger _fingers[10];
    std::map<int, int> _ids;    // window finger id → script finger id
};

}  // namespace automation
