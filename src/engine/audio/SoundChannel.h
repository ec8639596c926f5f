#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SoundMixerCore;
struct SoundChunk;

// One playing instance of a sound, made by SoundMixer::play. The handle may be
// kept after the sound has ended or after its mixer is gone; every call stays
// safe then and simply has nothing left to act on.
class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // 0..1; what is heard is volume × the mixer's master volume.
    double volume() const { return _volume; }
    void setVolume(double v);
    // volume × master volume; 0 once the mixer is gone.
    double audibleVolume() const;

    // Stops at once. No completion callback runs after a stop, not even one
    // that was due in the update that is running now. Idempotent.
    void stop();
    bool playing() const { return _state == State::Playing; }

    // Position inside the current repetition, from game time: exact for silent
    // playback, an estimate of what the device is playing otherwise. Frozen
    // when stopped; the sound's length once it has finished.
    double positionMs() const;
    const std::string& soundName() const { return _soundName; }

    // Called from SoundMixer::update when the last repetition has finished.
    // Set it right after play(); a channel that has already ended never calls it.
    void setOnComplete(std::function<void()> f);

private:
    friend class SoundMixerCore;
    enum class State { Playing, Stopped, Finished };

    SoundChannel() = default;

    std::weak_ptr<SoundMixerCore> _mixer;
    std::string _soundName;
    double _lengthMs = 0;
    double _startMs = 0;
    int _loops = 1;
    double _elapsedMs = 0;  // game time since the start
    double _volume = 1;
    State _state = State::Playing;
    bool _completionDue = false;  // finished in the running update; cleared by stop()
    std::function<void()> _onComplete;
    int _slot = -1;                     // SDL_mixer channel, -1 when silent
    std::shared_ptr<SoundChunk> _chunk;   // the samples the slot plays, held until it stops
};

}  // namespace engine
