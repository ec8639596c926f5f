#pragma once

#include <memory>
#include <string>

namespace engine {

// Decoded samples in the audio device's format; only an open SDL mixer makes
// them (SoundMixer.cpp). Shared by the sound and by every channel playing it,
// so the memory lives until the last of them lets go.
struct SoundPcm;

// A loaded sound: its name, its length and, when an audio device decoded it,
// its samples. A sound without samples plays silently with its real length.
class Sound {
public:
    Sound(std::string name, double lengthMs, std::shared_ptr<SoundPcm> pcm = nullptr)
        : _name(std::move(name)), _lengthMs(lengthMs), _pcm(std::move(pcm)) {}

    const std::string& name() const { return _name; }
    double lengthMs() const { return _lengthMs; }
    const std::shared_ptr<SoundPcm>& pcm() const { return _pcm; }

private:
    std::string _name;
    double _lengthMs;
    std::shared_ptr<SoundPcm> _pcm;
};

}  // namespace engine
