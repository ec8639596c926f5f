#include "engine/audio/Mp3Info.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Layer III bitrates in kbit/s by bitrate index; index 0 (free format) and 15 are not accepted.
constexpr int BITRATES_MPEG1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int BITRATES_MPEG2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// Sample rates by version bits (0 = MPEG-2.5, 1 reserved, 2 = MPEG-2, 3 = MPEG-1) and rate index.
constexpr int SAMPLE_RATES[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

constexpr std::size_t ID3V2_HEADER = 10;
constexpr std::size_t ID3V1_SIZE = 128;
constexpr std::size_t LAME_TAG_MIN = 24;  // encoder string (9) ... delay and padding end at byte 24

struct FrameHeader {
    int version = 0;  // version bits as stored
    int sampleRate = 0;
    int length = 0;   // bytes, header included
    int samplesPerFrame = 0;
    int channels = 0;
    int sideInfoOffset = 0;  // where the side information ends: the Xing tag's place
};

uint32_t readBe32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Reads the four header bytes at `p`; answers false when they are not a Layer III header.
bool parseHeader(const uint8_t* p, FrameHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const bool crc = (p[1] & 1) == 0;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    const bool mono = (p[3] >> 6) == 3;
    if (version == 1 || layer != 1 || rateIndex == 3) return false;
    const bool mpeg1 = version == 3;
    const int kbps = mpeg1 ? BITRATES_MPEG1[bitrateIndex] : BITRATES_MPEG2[bitrateIndex];
    if (kbps == 0) return false;
    h.version = version;
    h.sampleRate = SAMPLE_RATES[version][rateIndex];
    h.samplesPerFrame = mpeg1 ? 1152 : 576;
    h.length = (mpeg1 ? 144 : 72) * kbps * 1000 / h.sampleRate + padding;
    h.channels = mono ? 1 : 2;
    const int sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    h.sideInfoOffset = 4 + (crc ? 2 : 0) + sideInfo;
    return true;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.sampleRate == b.sampleRate;
}

// A complete, valid frame at `pos` (within [0, end)).
bool frameAt(const uint8_t* data, std::size_t end, std::size_t pos, FrameHeader& h) {
    if (pos > end || end - pos < 4) return false;
    if (!parseHeader(data + pos, h)) return false;
    return std::size_t(h.length) <= end - pos;
}

// The first position at or after `from` where a frame starts whose successor
// (if the data goes on) is a frame of the same stream. With `like`, the frame
// must also belong to that stream. Answers `end` when there is none.
std::size_t findFrame(const uint8_t* data, std::size_t end, std::size_t from, const FrameHeader* like) {
    for (std::size_t pos = from; pos < end && end - pos >= 4; ++pos) {
        if (data[pos] != 0xFF) continue;
        FrameHeader h;
        if (!frameAt(data, end, pos, h)) continue;
        if (like && !sameStream(h, *like)) continue;
        const std::size_t next = pos + std::size_t(h.length);
        if (next == end) return pos;
        FrameHeader n;
        if (frameAt(data, end, next, n) && sameStream(h, n)) return pos;
        // A frame cut short by the end of the data still confirms the first one.
        if (end - next >= 4 && parseHeader(data + next, n) && sameStream(h, n)) return pos;
    }
    return end;
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Reads a Xing/Info frame (and the LAME tag after it) from the first frame.
void readXing(const uint8_t* frame, const FrameHeader& h, Mp3Info& info) {
    const std::size_t len = std::size_t(h.length);
    std::size_t o = std::size_t(h.sideInfoOffset);
    if (len < o + 8) return;
    if (std::memcmp(frame + o, "Xing", 4) != 0 && std::memcmp(frame + o, "Info", 4) != 0) return;
    info.hasXingTag = true;
    const uint32_t flags = readBe32(frame + o + 4);
    o += 8;
    if (flags & 1) {
        if (len < o + 4) return;
        info.xingFrameCount = readBe32(frame + o);
        info.xingHasFrameCount = info.xingFrameCount > 0;
        o += 4;
    }
    if (flags & 2) o += 4;    // byte count
    if (flags & 4) o += 100;  // seek table
    if (flags & 8) o += 4;    // quality
    if (len < o + LAME_TAG_MIN) return;
    const uint8_t* lame = frame + o;
    if (std::memcmp(lame, "LAME", 4) != 0 && std::memcmp(lame, "Lavf", 4) != 0 && std::memcmp(lame, "Lavc", 4) != 0) return;
    info.hasLameTag = true;
    info.encoderDelay = (int(lame[21]) << 4) | (lame[22] >> 4);
    info.encoderPadding = ((int(lame[22]) & 0x0F) << 8) | lame[23];
}

}  // namespace

std::optional<Mp3Info> Mp3Info::scan(const uint8_t* data, std::size_t size, std::string* error) {
    if (!data || size == 0) {
        fail(error, "no data");
        return std::nullopt;
    }

    // Leading ID3v2 tags: "ID3", version, flags, then a 28-bit synchsafe size.
    std::size_t pos = 0;
    while (size - pos >= ID3V2_HEADER && std::memcmp(data + pos, "ID3", 3) == 0) {
        const uint8_t* t = data + pos;
        if (t[3] == 0xFF || t[4] == 0xFF || ((t[6] | t[7] | t[8] | t[9]) & 0x80)) {
            fail(error, "malformed ID3v2 tag");
            return std::nullopt;
        }
        std::size_t tagSize = (std::size_t(t[6]) << 21) | (std::size_t(t[7]) << 14) | (std::size_t(t[8]) << 7) | t[9];
        tagSize += ID3V2_HEADER + ((t[5] & 0x10) ? ID3V2_HEADER : 0);  // footer present
        if (tagSize >= size - pos) {
            fail(error, "ID3v2 tag fills the data; no audio after it");
            return std::nullopt;
        }
        pos += tagSize;
    }

    // A trailing ID3v1 tag is not audio.
    std::size_t end = size;
    if (end - pos >= ID3V1_SIZE && std::memcmp(data + end - ID3V1_SIZE, "TAG", 3) == 0) end -= ID3V1_SIZE;

    const std::size_t first = findFrame(data, end, pos, nullptr);
    if (first == end) {
        fail(error, "no MPEG Layer III frame found");
        return std::nullopt;
    }

    Mp3Info info;
    FrameHeader head;
    frameAt(data, end, first, head);
    info.sampleRate = head.sampleRate;
    info.samplesPerFrame = head.samplesPerFrame;
    info.channels = head.channels;
    readXing(data + first, head, info);

    // Walk the frames; junk between frames is skipped by looking for the next
    // frame of the same stream, a truncated last frame is left out.
    std::size_t cur = first;
    if (info.hasXingTag) cur += std::size_t(head.length);
    uint64_t found = 0;
    while (cur < end) {
        FrameHeader h;
        if (frameAt(data, end, cur, h) && sameStream(h, head)) {
            if (found == 0 && !info.hasXingTag) info.channels = h.channels;
            ++found;
            cur += std::size_t(h.length);
            continue;
        }
        const std::size_t next = findFrame(data, end, cur + 1, &head);
        if (next == end) break;
        cur = next;
    }
    info.framesFound = found;

    info.frameCount = found;
    if (info.xingHasFrameCount) info.frameCount = std::min<uint64_t>(found, info.xingFrameCount);
    if (info.frameCount == 0) {
        fail(error, "no audio frames");
        return std::nullopt;
    }

    uint64_t samples = info.frameCount * uint64_t(info.samplesPerFrame);
    if (info.hasLameTag) {
        // The padding sits at the end of the stream, so it only counts when the end is there.
        const bool complete = !info.xingHasFrameCount || found >= info.xingFrameCount;
        const uint64_t trim = uint64_t(info.encoderDelay) + (complete ? uint64_t(info.encoderPadding) : 0);
        samples = samples > trim ? samples - trim : 0;
    }
    if (samples == 0) {
        fail(error, "no playable samples");
        return std::nullopt;
    }
    info.sampleCount = samples;
    info.durationMs = double(samples) * 1000.0 / double(info.sampleRate);
    if (error) error->clear();
    return info;
}

}  // namespace engine
