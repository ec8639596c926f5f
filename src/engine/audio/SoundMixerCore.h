#pragma once

// Internal to the audio folder: the state a mixer shares with its channels.

#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

// A sound decoded by SDL_mixer into the device's format.
struct SoundPcm {
    Mix_Chunk* chunk = nullptr;
    int rate = 0;        // frames per second
    int frameBytes = 0;  // bytes per frame, all channels
    ~SoundPcm() { Mix_FreeChunk(chunk); }  // safe after Mix_CloseAudio too
};

// What one SDL_mixer channel plays: the whole sound, or for a start offset a
// chunk over the tail of its samples. Holding the SoundPcm keeps those alive.
struct SoundChunk {
    std::shared_ptr<SoundPcm> pcm;
    Mix_Chunk* tail = nullptr;  // does not own the samples
    ~SoundChunk() { Mix_FreeChunk(tail); }
    Mix_Chunk* get() const { return tail ? tail : pcm->chunk; }
};

class SoundMixerCore : public std::enable_shared_from_this<SoundMixerCore> {
public:
    SoundMixer::LogFn log;
    bool device = false;  // an SDL_mixer device is open and owned by this mixer
    bool closed = false;  // shut down; channels left over only keep their last state
    int rate = 0;
    int frameBytes = 0;
    double master = 1;
    std::vector<std::shared_ptr<SoundChannel>> active;  // playing, in start order
    std::vector<bool> slots;                            // SDL_mixer channels in use by `active`
    std::function<void(const std::string&)> playListener;

    void say(const std::string& line) const;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops);
    void update(double seconds);
    void stopChannel(SoundChannel& c);  // no completion callback
    void stopWhere(const std::function<bool(const SoundChannel&)>& match);
    void setMaster(double v);
    void applyVolume(const SoundChannel& c) const;
    void shutdown();

private:
    void startOnDevice(SoundChannel& c, const std::shared_ptr<SoundPcm>& pcm);
    int freeSlot();
    void release(SoundChannel& c);
};

// Volumes arrive from game data; anything outside 0..1 (NaN included) is clamped.
double clampVolume(double v);

}  // namespace engine
