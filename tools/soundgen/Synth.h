#pragma once

// Renders a parsed description to mastered PCM: notes are synthesised per
// instrument, run through the instrument's and then the master effects,
// DC-blocked, wrapped (loops) or trimmed, and scaled to the loudness target
// under the peak ceiling.

#include "SoundDesc.h"

#include <cstdint>
#include <vector>

namespace soundgen {

struct Render {
    int channels = 1;
    std::vector<std::vector<float>> samples;   // one vector per channel, full scale = 1

    size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double seconds() const { return double(frames()) / SAMPLE_RATE; }
};

struct RenderStats {
    double seconds = 0;
    double peakDb = -120;      // after normalising
    double loudness = -120;    // LUFS, after normalising
    double gainDb = 0;         // applied by normalising
    bool peakLimited = false;  // the peak ceiling, not the loudness target, set the gain
    // Loops: the step across the seam (last sample to first) against the
    // largest step anywhere, and the RMS of the last 50 ms against the first.
    double seamStep = 0;
    double maxStep = 0;
    double seamRmsRatio = 1;
};

class Synth {
public:
    explicit Synth(const SoundDesc& desc) : _desc(desc) {}

    // Throws DescError when the description would take more than the render
    // limits, or when the signal becomes non-finite (an unstable filter).
    Render render(RenderStats* stats = nullptr) const;

    // Adds every sample past `frames` back onto the head, as if the sound had
    // been playing in a loop forever; the result is exactly `frames` long.
    static void wrapLoop(std::vector<float>& samples, size_t frames);

private:
    void checkLimits() const;
    void renderNote(const NoteEvent& note, std::vector<double>& out) const;
    size_t renderLength() const;

    const SoundDesc& _desc;
};

// Full scale 1.0 to 16-bit, interleaved; rounds and clamps.
std::vector<int16_t> toPcm16(const Render& render);

} // namespace soundgen
