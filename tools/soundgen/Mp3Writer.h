#pragma once

// MP3 encoding through LAME: constant bit rate, 44.1 kHz, with the Xing/LAME
// "Info" frame in front so that decoders know the encoder delay and padding
// and give back exactly the encoded samples.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

class Mp3Writer {
public:
    // `pcm` is interleaved 16-bit audio of `channels` (1 or 2) channels.
    // Throws std::runtime_error when the encoder refuses.
    static std::vector<uint8_t> encode(const std::vector<int16_t>& pcm, int channels, int bitrate);

    // Writes through a temporary file and a rename, so that an interrupted
    // build never leaves a half-written file that looks up to date.
    static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

} // namespace soundgen
