#include "engine/assets/PngDecode.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter; prev is the row above (unfiltered) or null.
bool unfilter(int type, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, size_t n, int bpp) {
    switch (type) {
    case 0: std::memcpy(out, in, n); return true;
    case 1:
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (i >= size_t(bpp) ? out[i - bpp] : 0));
        return true;
    case 2:
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (prev ? prev[i] : 0));
        return true;
    case 3:
        for (size_t i = 0; i < n; ++i) {
            int a = i >= size_t(bpp) ? out[i - bpp] : 0, b = prev ? prev[i] : 0;
            out[i] = static_cast<std::uint8_t>(in[i] + ((a + b) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < n; ++i) {
            int a = i >= size_t(bpp) ? out[i - bpp] : 0, b = prev ? prev[i] : 0;
            int c = (prev && i >= size_t(bpp)) ? prev[i - bpp] : 0;
            out[i] = static_cast<std::uint8_t>(in[i] + paeth(a, b, c));
        }
        return true;
    default: return false;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
}  // namespace

SDL_Surface* decodePngFast(const std::uint8_t* d, std::size_t size) {
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 + 25 || std::memcmp(d, SIGNATURE, 8) != 0) return nullptr;
    std::uint32_t w = 0, h = 0;
    int colorType = -1;
    std::vector<std::uint8_t> idat;
    bool ended = false, first = true;
    for (size_t at = 8; at + 12 <= size;) {
        std::uint32_t len = be32(d + at);
        if (len > size - at - 12) return nullptr;
        const std::uint8_t* type = d + at + 4;
        const std::uint8_t* body = d + at + 8;
        // A chunk whose check value is wrong is left to the ordinary decoder.
        if (libdeflate_crc32(0, type, len + 4) != be32(body + len)) return nullptr;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return nullptr;
            w = be32(body);
            h = be32(body + 4);
            int depth = body[8];
            colorType = body[9];
            if (depth != 8 || (colorType != 6 && colorType != 2) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return nullptr;
            if (w == 0 || h == 0 || w > 16384 || h > 16384) return nullptr;
            first = false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.insert(idat.end(), body, body + len);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            return nullptr;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        at += 12 + len;
    }
    if (!ended || idat.empty()) return nullptr;
    int bpp = colorType == 6 ? 4 : 3;
    size_t stride = size_t(w) * size_t(bpp);
    std::vector<std::uint8_t> raw((stride + 1) * h);
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> dec(libdeflate_alloc_decompressor());
    if (!dec) return nullptr;
    size_t got = 0;
    if (libdeflate_zlib_decompress(dec.get(), idat.data(), idat.size(), raw.data(), raw.size(), &got) !=
            LIBDEFLATE_SUCCESS ||
        got != raw.size())
        return nullptr;
    idat = {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), bpp * 8,
                                                    colorType == 6 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    auto* pixels = static_cast<std::uint8_t*>(s->pixels);
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* in = raw.data() + size_t(y) * (stride + 1);
        std::uint8_t* out = pixels + size_t(y) * size_t(s->pitch);
        const std::uint8_t* prev = y ? out - s->pitch : nullptr;
        if (!unfilter(in[0], in + 1, out, prev, stride, bpp)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    }
    return s;
}

}  // namespace engine
