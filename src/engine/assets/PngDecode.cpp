#include "engine/assets/PngDecode.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The filter byte's predictor for one byte: left a, above b, upper left c.
inline int paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

#ifdef __SSE2__
// Four bytes (one RGBA pixel) into the low lanes as 16-bit values, and back.
inline __m128i load4(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
inline void store4(std::uint8_t* p, __m128i v) {
    std::int32_t out = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    std::memcpy(p, &out, 4);
}
inline __m128i abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }
inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// The Paeth filter of an RGBA row, a pixel at a time with its four channels side by side.
void paethRgba(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, size_t n) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (size_t i = 0; i + 4 <= n; i += 4) {
        __m128i b = load4(prev + i), x = load4(in + i);
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        __m128i pc = abs16(_mm_add_epi16(pa, pb));
        pa = abs16(pa);
        pb = abs16(pb);
        __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        __m128i nearest = select(_mm_cmpeq_epi16(smallest, pa), a, select(_mm_cmpeq_epi16(smallest, pb), b, c));
        a = _mm_and_si128(_mm_add_epi16(x, nearest), _mm_set1_epi16(0xff));
        store4(out + i, a);
        c = b;
    }
}
#endif

// Undoes one row's filter; prev is the row above (unfiltered, zeros for the
// first row). `in` may lie at or after `out` in the same buffer: every byte of
// `in` is read before the byte at its place is written.
bool unfilter(int type, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prev, size_t n, int bpp) {
    const size_t k = static_cast<size_t>(bpp);
    switch (type) {
    case 0: std::memmove(out, in, n); return true;
    case 1:
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (i >= k ? out[i - k] : 0));
        return true;
    case 2: {
        size_t i = 0;
#ifdef __SSE2__
        for (; i + 16 <= n; i += 16) {
            __m128i v = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        }
#endif
        for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
        return true;
    }
    case 3:
        for (size_t i = 0; i < n; ++i) {
            int a = i >= k ? out[i - k] : 0;
            out[i] = static_cast<std::uint8_t>(in[i] + ((a + prev[i]) >> 1));
        }
        return true;
    case 4:
#ifdef __SSE2__
        if (bpp == 4) {
            paethRgba(in, out, prev, n);
            return true;
        }
#endif
        for (size_t i = 0; i < k && i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prev[i]);
        for (size_t i = k; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + paeth(out[i - k], prev[i], prev[i - k]));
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
    // The pixels are inflated into the surface's own buffer, a filter byte before
    // each row, and unfiltered in place: no second copy of the picture, and no
    // clearing of memory that is written over at once.
    std::size_t rawSize = (stride + 1) * h;
    auto* buffer = static_cast<std::uint8_t*>(SDL_malloc(rawSize));
    if (!buffer) return nullptr;
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> dec(libdeflate_alloc_decompressor());
    size_t got = 0;
    if (!dec ||
        libdeflate_zlib_decompress(dec.get(), idat.data(), idat.size(), buffer, rawSize, &got) != LIBDEFLATE_SUCCESS ||
        got != rawSize) {
        SDL_free(buffer);
        return nullptr;
    }
    idat = {};
    std::vector<std::uint8_t> zeros(stride, 0);  // the row above the first
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* in = buffer + size_t(y) * (stride + 1);
        std::uint8_t* out = buffer + size_t(y) * stride;
        const std::uint8_t* prev = y ? out - stride : zeros.data();
        if (!unfilter(in[0], in + 1, out, prev, stride, bpp)) {
            SDL_free(buffer);
            return nullptr;
        }
    }
    // SDL_image's formats; the rows are packed (the pitch is the row's length).
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(buffer, static_cast<int>(w), static_cast<int>(h), bpp * 8,
                                                        static_cast<int>(stride),
                                                        colorType == 6 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) {
        SDL_free(buffer);
        return nullptr;
    }
    s->flags &= ~SDL_PREALLOC;  // the surface owns the buffer: SDL_FreeSurface frees it
    return s;
}

}  // namespace engine
