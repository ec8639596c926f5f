#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What a scan of an MP3 file's frame headers tells about its length, without
// decoding any audio. Only MPEG-1, MPEG-2 and MPEG-2.5 Layer III streams are
// recognised. The bytes are treated as untrusted: every read is bounds-checked
// and anything that is not a Layer III stream answers an error.
struct Mp3Info {
    int sampleRate = 0;          // Hz
    int channels = 0;            // 1 or 2, from the first audio frame
    int samplesPerFrame = 0;     // 1152 (MPEG-1) or 576 (MPEG-2 / 2.5)
    uint64_t frameCount = 0;     // audio frames used for the length (the Xing/Info frame is not one)
    uint64_t framesFound = 0;    // complete audio frames present in the data
    bool hasXingTag = false;     // the first frame is a Xing/Info frame
    bool xingHasFrameCount = false;
    uint32_t xingFrameCount = 0;
    bool hasLameTag = false;     // encoder delay and padding are known
    int encoderDelay = 0;        // samples
    int encoderPadding = 0;      // samples
    uint64_t sampleCount = 0;    // playable samples per channel
    double durationMs = 0;

    // Scans `size` bytes. Skips leading ID3v2 tags and junk before the first
    // frame, ignores trailing tags (ID3v1, APE) and a truncated last frame.
    // The frame count comes from the Xing/Info frame when it has one (capped
    // at the frames actually present), else from walking the frames; the LAME
    // tag's encoder delay and padding are taken off when present.
    static std::optional<Mp3Info> scan(const uint8_t* data, std::size_t size, std::string* error = nullptr);
};

}  // namespace engine
