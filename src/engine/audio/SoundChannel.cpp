/*
 * The handle side of a playing sound: work on the device or on the list of playing channels goes
 * through a weak reference to the mixer core, and without a live core a call changes or reads only
 * the channel's own fields.
 */
#include "engine/audio/SoundChannel.h"

#include <cmath>

#include "engine/audio/SoundMixerCore.h"

namespace engine {

SoundChannel::~SoundChannel() = default;

void SoundChannel::setVolume(double v) {
    _volume = clampVolume(v);
    if (_state != State::Playing) return;
    if (auto core = _mixer.lock()) core->applyVolume(*this);
}

double SoundChannel::audibleVolume() const {
    auto core = _mixer.lock();
    return core && !core->closed ? _volume * core->master : 0;
}

void SoundChannel::stop() {
    auto core = _mixer.lock();
    if (core && !core->closed) {
        core->stopChannel(*this);
        return;
    }
    // The mixer is gone: it has already taken this channel off the device.
    auto callback = std::move(_onComplete);
    _onComplete = nullptr;
    _completionDue = false;
    if (_state == State::Playing) _state = State::Stopped;
}

double SoundChannel::positionMs() const {
    if (_state == State::Finished) return _lengthMs;
    const double loopMs = _lengthMs - _startMs;
    if (!(loopMs > 0)) return _startMs;
    if (_elapsedMs >= loopMs * _loops) return _lengthMs;  // the device is late to finish
    // A 1000 ms sound started at 400 repeats every 600 ms, so 1500 ms of elapsed time is 300 ms
    // into the third pass: position 700.
    return _startMs + std::fmod(_elapsedMs, loopMs);
}

void SoundChannel::setOnComplete(std::function<void()> f) {
    if (_state == State::Playing) _onComplete = std::move(f);
}

}  // namespace engine
