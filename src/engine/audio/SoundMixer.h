#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"

namespace engine {

// Plays sounds on channels. Two backends with the same timing rules:
// - headless (createHeadless, or createSdl when no device can be opened):
//   silent; a sound's length comes from scanning its MP3 frames and a channel
//   ends when that much update() time has passed;
// - SDL (createSdl): SDL_mixer plays the decoded samples; a channel ends when
//   the device has played them, seen by polling in update().
// Everything runs on the main thread; completion callbacks only ever run
// inside update().
class SoundMixer {
public:
    using LogFn = std::function<void(const std::string&)>;

    // `log` receives one line per problem; without it lines go to engine::logLine.
    static std::unique_ptr<SoundMixer> createHeadless(LogFn log = {});
    // Initialises SDL's audio subsystem itself (and quits it again when the
    // mixer is destroyed), opens the device with SDL_mixer at 44100 Hz, 16-bit
    // stereo. When that fails, or another SDL mixer is already open, it logs
    // why and answers a silent mixer with the headless timing.
    static std::unique_ptr<SoundMixer> createSdl(LogFn log = {});
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // True when sounds are heard (an SDL device is open).
    bool hasDevice() const;

    // Answers nullptr and logs a line naming the sound when the bytes cannot be used.
    std::shared_ptr<Sound> load(const std::string& name, const std::vector<uint8_t>& mp3Bytes);
    // The same without logging, the reason given in `why`: safe on another thread
    // while the mixer lives (it only reads the device's settings).
    std::shared_ptr<Sound> decode(const std::string& name, const std::vector<uint8_t>& mp3Bytes, std::string& why) const;

    // Plays from startMs for `loops` plays in all (0 and 1 both mean once);
    // every repetition restarts at startMs. A negative start counts as 0.
    // Answers nullptr and logs when the sound is null or nothing is left to
    // play after startMs.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 1);
    void stopAll();  // without completion callbacks

    void setMasterVolume(double v);  // 0..1
    double masterVolume() const;

    // Once per logic frame with unscaled game time: advances the channels,
    // ends the finished ones, then runs their completion callbacks. A callback
    // may play, stop or drop channels.
    void update(double seconds);
    std::size_t playingCount() const;

    // Called with the sound's name on every successful play (tracing).
    void setPlayListener(std::function<void(const std::string& soundName)> f);

    // Stops, without completion callbacks, every channel playing a sound of
    // this name. The mixer keeps no sound table of its own; the samples are
    // freed when the last Sound handle and channel holding them are gone.
    void unload(const std::string& name);

private:
    explicit SoundMixer(std::shared_ptr<SoundMixerCore> core) : _core(std::move(core)) {}
    std::shared_ptr<SoundMixerCore> _core;
};

}  // namespace engine
