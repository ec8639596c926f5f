/*
 * Encodes interleaved 16-bit samples into a constant bit rate MP3 held in memory, and separately
 * stores such bytes on disk. LAME must be configured before lame_init_params, fed, flushed and
 * only then asked for its tag, which overwrites the start of the stream. Encoding never touches
 * the disk, so a failure there leaves existing files alone.
 */
#include "Mp3Writer.h"

#include "SoundDesc.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace soundgen {

std::vector<uint8_t> Mp3Writer::encode(const std::vector<int16_t>& pcm, int channels, int bitrate)
{
    if (channels != 1 && channels != 2)
        throw std::runtime_error("mp3: only mono and stereo are supported");
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), &lame_close);
    if (!gf)
        throw std::runtime_error("mp3: lame_init failed");
    lame_set_num_channels(gf.get(), channels);
    lame_set_in_samplerate(gf.get(), SAMPLE_RATE);
    lame_set_out_samplerate(gf.get(), SAMPLE_RATE);
    lame_set_mode(gf.get(), channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), bitrate);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // An automatic ID3 tag could precede the tag frame, which the copy at the end expects at
    // offset 0.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0)
        throw std::runtime_error("mp3: the encoder refused the settings (bit rate " + std::to_string(bitrate) + ")");

    std::vector<uint8_t> out;
    const int chunk = 8192;
    // LAME's documented worst case for one call, 1.25 bytes per sample plus 7200: here 17440
    // bytes.
    std::vector<unsigned char> buf(size_t(chunk * 1.25) + 7200);
    size_t frames = pcm.size() / channels;
    std::vector<short> left(chunk), right(chunk);
    for (size_t pos = 0; pos < frames; pos += chunk) {
        int n = int(std::min<size_t>(chunk, frames - pos));
        for (int i = 0; i < n; ++i) {
            left[i] = pcm[(pos + i) * channels];
            // Mono input fills both buffers with the same samples.
            right[i] = channels == 2 ? pcm[(pos + i) * channels + 1] : left[i];
        }
        int got = lame_encode_buffer(gf.get(), left.data(), right.data(), n, buf.data(), int(buf.size()));
        // Zero is normal, as LAME holds samples back until a frame is full; only negatives are
        // errors.
        if (got < 0)
            throw std::runtime_error("mp3: encoding failed (" + std::to_string(got) + ")");
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf.get(), buf.data(), int(buf.size()));
    if (got < 0)
        throw std::runtime_error("mp3: flushing the encoder failed");
    out.insert(out.end(), buf.begin(), buf.begin() + got);

    // The stream starts with a placeholder frame of the tag's size; fill it in.
    unsigned char tag[2880];
    // Has to follow the flush, since the tag describes the finished stream. A result larger than
    // the buffer reports the size needed, with nothing copied.
    size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size())
        throw std::runtime_error("mp3: no LAME tag frame");
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}

void Mp3Writer::writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    fs::path target(path);
    // A bare file name has no parent, and there is no folder to create.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path());
    // The temporary file sits beside the target, so the rename stays on one file system and the
    // target never holds half-written data.
    fs::path tmp = target;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + tmp.string());
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing writes out buffered data and can fail by itself. It comes first in the condition so
    // the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, target);
}

} // namespace soundgen
