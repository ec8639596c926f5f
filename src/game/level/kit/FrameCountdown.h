#pragma once

namespace mipo {

// A countdown in whole seconds that runs on counted frames, not on the clock:
// it stands still while nobody counts (a paused level) and slows down with the
// frame rate.
class FrameCountdown {
public:
    struct Tick {
        int remaining;  // whole seconds left, as the display shows them
        bool warn;      // the display has just reached one of the last seconds
        bool expired;   // nothing is left
    };

    explicit FrameCountdown(int seconds = 60, int framesPerSecond = 60, int warnFrom = 5)
        : _seconds(seconds), _fps(framesPerSecond > 0 ? framesPerSecond : 60), _warnFrom(warnFrom) {}

    // Counts one frame.
    Tick advance();
    int remaining() const { return _seconds - _frames / _fps; }
    int frames() const { return _frames; }
    int seconds() const { return _seconds; }
    void reset() { _frames = 0; }

private:
    int _seconds, _fps, _warnFrom;
    int _frames = 0;
};

}  // namespace mipo
