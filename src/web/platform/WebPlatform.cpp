// The web platform's plain parts: the error text, start-up flags, rectangle
// arithmetic, memory surfaces and read-only memory streams.
#include <SDL.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
std::string gError;
Uint32 gInit = 0;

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

const char* SDL_GetError(void) { return gError.c_str(); }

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
void SDL_QuitSubSystem(Uint32 flags) { gInit &= ~flags; }
Uint32 SDL_WasInit(Uint32 flags) { return flags ? (gInit & flags) : gInit; }
void SDL_Quit(void) { gInit = 0; }
SDL_bool SDL_SetHint(const char*, const char*) { return SDL_TRUE; }

SDL_bool SDL_HasIntersection(const SDL_Rect* a, const SDL_Rect* b) {
    SDL_Rect r;
    return SDL_IntersectRect(a, b, &r);
}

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
    return s;
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32, int w, int h, int depth, Uint32 format) {
    SDL_PixelFormat* f = formatFor(format);
    if (!f || w < 0 || h < 0) {
        SDL_SetError("unsupported surface format");
        return nullptr;
    }
    int pitch = (w * f->BytesPerPixel + 3) & ~3;
    void* px = std::calloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(std::max(h, 1)), 1);
    if (!px) {
        SDL_SetError("out of memory");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, depth, pitch, format);
    s->ownsPixels = true;
    return s;
}

void SDL_FreeSurface(SDL_Surface* s) {
    if (!s) return;
    if (s->ownsPixels) std::free(s->pixels);
    delete s;
}

int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}
SDL_bool SDL_HasColorKey(SDL_Surface*) { return SDL_FALSE; }

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    if (!mem || size < 0) {
        SDL_SetError("no memory to read");
        return nullptr;
    }
    return new SDL_RWops{static_cast<const Uint8*>(mem), static_cast<std::size_t>(size)};
}

void SDL_RWclose(SDL_RWops* rw) { delete rw; }

}  // extern "C"
