// The web platform's plain parts: the error text, start-up flags, rectangle
// arithmetic, memory surfaces and read-only memory streams.
#include <SDL.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
// Holds the last failure's text. Successful calls do not clear it, so it means something only
// after a call has reported failure.
std::string gError;
Uint32 gInit = 0;

// Returns shared static descriptors that surfaces point at without owning, so they must be neither
// freed nor altered. Null marks an unsupported format, which the surface creators turn into an
// error.
SDL_PixelFormat* formatFor(Uint32 format) {
    static SDL_PixelFormat argb{SDL_PIXELFORMAT_ARGB8888, nullptr, 32, 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,
                                0, 0, 0, 0, 16, 8, 0, 24};
    static SDL_PixelFormat abgr{SDL_PIXELFORMAT_ABGR8888, nullptr, 32, 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000,
                                0, 0, 0, 0, 0, 8, 16, 24};
    static SDL_PixelFormat rgb{SDL_PIXELFORMAT_RGB24, nullptr, 24, 3, 0x000000FF, 0x0000FF00, 0x00FF0000, 0,
                               0, 0, 0, 8, 0, 8, 16, 0};
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888: return &argb;
    case SDL_PIXELFORMAT_ABGR8888: return &abgr;
    case SDL_PIXELFORMAT_RGB24: return &rgb;
    default: return nullptr;
    }
}
}  // namespace

extern "C" {

// The pointer refers to gError's storage and may be invalid after the next SDL_SetError.
const char* SDL_GetError(void) { return gError.c_str(); }

const char* SDL_GetCurrentVideoDriver(void) { return "web"; }
void SDL_TLSCleanup(void) {}

// Returns -1 so that callers can set the text and fail in one statement. Text beyond 511
// characters is cut. Formatting into a local buffer first lets an argument be the previous error
// text itself.
int SDL_SetError(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    gError = buf;
    return -1;
}

int SDL_Init(Uint32 flags) {
    gInit |= flags;
    return 0;
}
int SDL_InitSubSystem(Uint32 flags) { return SDL_Init(flags); }
// Flags are plain bits, not counts: one quit clears a subsystem however often it was started.
void SDL_QuitSubSystem(Uint32 flags) { gInit &= ~flags; }
// Zero asks for everything that is started.
Uint32 SDL_WasInit(Uint32 flags) { return flags ? (gInit & flags) : gInit; }
void SDL_Quit(void) { gInit = 0; }
SDL_bool SDL_SetHint(const char*, const char*) { return SDL_TRUE; }

SDL_bool SDL_HasIntersection(const SDL_Rect* a, const SDL_Rect* b) {
    SDL_Rect r;
    return SDL_IntersectRect(a, b, &r);
}

// Empty or null input gives false and, where possible, an all-zero result. The corners are
// computed before out is written, so out may be one of the inputs, as in SDL_BlitSurface. {0, 0,
// 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}; rectangles that only touch give a zero side and
// false.
SDL_bool SDL_IntersectRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* out) {
    if (!a || !b || !out || a->w <= 0 || a->h <= 0 || b->w <= 0 || b->h <= 0) {
        if (out) *out = {0, 0, 0, 0};
        return SDL_FALSE;
    }
    int x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
    int x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
    *out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out->w > 0 && out->h > 0;
}

// An empty rectangle adds nothing; counted in, its position would stretch the result. {0, 0, 10,
// 10} and {20, 5, 5, 5} give {0, 0, 25, 10}.
void SDL_UnionRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* out) {
    if (a->w <= 0 || a->h <= 0) {
        *out = *b;
        return;
    }
    if (b->w <= 0 || b->h <= 0) {
        *out = *a;
        return;
    }
    int x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
    int x1 = std::max(a->x + a->w, b->x + b->w), y1 = std::max(a->y + a->h, b->y + b->h);
    *out = {x0, y0, x1 - x0, y1 - y0};
}

// Wraps the caller's pixels without copying, so they must outlive the surface. The depth argument
// is ignored; the format decides the pixel size.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int w, int h, int, int pitch, Uint32 format) {
    SDL_PixelFormat* f = formatFor(format);
    if (!f || w < 0 || h < 0) {
        SDL_SetError("unsupported surface format");
        return nullptr;
    }
    auto* s = new SDL_Surface{};
    s->format = f;
    s->w = w;
    s->h = h;
    s->pitch = pitch;
    s->pixels = pixels;
    s->ownsPixels = false;
    s->blendMode = SDL_BLENDMODE_BLEND;
    return s;
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32, int w, int h, int depth, Uint32 format) {
    SDL_PixelFormat* f = formatFor(format);
    if (!f || w < 0 || h < 0) {
        SDL_SetError("unsupported surface format");
        return nullptr;
    }
    // Rounds each row up to a multiple of four bytes: 5 RGB24 pixels take 15 bytes and get a pitch
    // of 16.
    int pitch = (w * f->BytesPerPixel + 3) & ~3;
    // Zeroed memory makes a new surface with alpha fully transparent. A height of 0 still asks for
    // one row.
    void* px = std::calloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(std::max(h, 1)), 1);
    if (!px) {
        SDL_SetError("out of memory");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, depth, pitch, format);
    // From here SDL_FreeSurface releases the pixels too.
    s->ownsPixels = true;
    return s;
}

void SDL_FreeSurface(SDL_Surface* s) {
    if (!s) return;
    if (s->ownsPixels) std::free(s->pixels);
    delete s;
}

// Accepts only the two modes SDL_BlitSurface carries out.
int SDL_SetSurfaceBlendMode(SDL_Surface* s, SDL_BlendMode mode) {
    if (!s || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND)) {
        SDL_SetError("unsupported surface blend mode");
        return -1;
    }
    s->blendMode = mode;
    return 0;
}

// Copies or blends without scaling. Only the position of dstrect is used, and it is not written
// back. A source area wholly outside the surface succeeds with nothing drawn.
int SDL_BlitSurface(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    if (!src || !dst || src->format->BytesPerPixel != 4 || src->format->format != dst->format->format) {
        SDL_SetError("blits need two 32-bit surfaces of one format");
        return -1;
    }
    SDL_Rect from = srcrect ? *srcrect : SDL_Rect{0, 0, src->w, src->h};
    SDL_Rect whole{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&from, &whole, &from)) return 0;
    int dx = dstrect ? dstrect->x : 0, dy = dstrect ? dstrect->y : 0;
    // Skips what falls left of or above the destination: at dx -3 the loop starts at column 3.
    int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    // Stops at the far edge: a 32 wide source at dx 90 in a destination 100 wide ends after 10
    // columns.
    int w = std::min(from.w, dst->w - dx), h = std::min(from.h, dst->h - dy);
    Uint32 ashift = src->format->Ashift;
    for (int y = y0; y < h; ++y) {
        auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (from.y + y) * src->pitch) + from.x;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (dy + y) * dst->pitch) + dx;
        for (int x = x0; x < w; ++x) {
            Uint32 s = in[x];
            if (src->blendMode == SDL_BLENDMODE_NONE) {
                out[x] = s;
                continue;
            }
            // Straight alpha "over", channel by channel.
            Uint32 sa = (s >> ashift) & 0xff, d = out[x], da = (d >> ashift) & 0xff;
            // Source alpha 128 over opaque gives 128 + 255 * 127 / 255 = 255, and a channel of 200
            // over 100 then becomes (25600 + 12700) / 255 = 150.
            Uint32 oa = sa + da * (255 - sa) / 255, r = 0;
            // Going by bit position and skipping alpha serves both 32-bit formats, as source and
            // destination share one channel order.
            for (Uint32 shift = 0; shift < 32; shift += 8) {
                if (shift == ashift) continue;
                Uint32 sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                // When both pixels are fully transparent oa is 0, and the test avoids dividing by
                // it.
                Uint32 c = oa ? (sc * sa + dc * da * (255 - sa) / 255) / oa : 0;
                // Integer division can round oa down. With both alphas 1 and both channels 255, oa
                // is 1 and c is 509, which would spill into the next channel without the clamp.
                r |= std::min<Uint32>(c, 255) << shift;
            }
            out[x] = r | (oa << ashift);
        }
    }
    return 0;
}

// Pixels are plain memory, reachable at any time, so locking has nothing to do.
int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}
SDL_bool SDL_HasColorKey(SDL_Surface*) { return SDL_FALSE; }

// Packs by the format's shifts: 0x12, 0x34, 0x56 with alpha 0xFF is 0xFF123456 in ARGB8888. The
// mask drops alpha for formats that have none.
Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return (static_cast<Uint32>(r >> f->Rloss) << f->Rshift) | (static_cast<Uint32>(g >> f->Gloss) << f->Gshift) |
           (static_cast<Uint32>(b >> f->Bloss) << f->Bshift) | ((static_cast<Uint32>(a >> f->Aloss) << f->Ashift) & f->Amask);
}

// The stream borrows the memory, which must stay valid until the last read.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    if (!mem || size < 0) {
        SDL_SetError("no memory to read");
        return nullptr;
    }
    return new SDL_RWops{static_cast<const Uint8*>(mem), static_cast<std::size_t>(size)};
}

// Deletes the stream object alone; the memory it reads from remains the caller's.
void SDL_RWclose(SDL_RWops* rw) { delete rw; }

}  // extern "C"
