// The web platform's pictures: PNG and JPEG decoded by stb_image into the
// surface formats the desktop's decoder gives (RGBA32 with alpha, RGB24
// without), and screenshots written as PNG by stb_image_write.
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/assets/PngDecode.h"

namespace engine {
// The desktop's fast PNG path needs libdeflate; the web decodes every picture in IMG_Load_RW.
SDL_Surface* decodePngFast(const std::uint8_t*, std::size_t) { return nullptr; }
}  // namespace engine

extern "C" {

// Echoes the flags, so a caller comparing result and request sees each decoder as ready; there is
// nothing to load.
int IMG_Init(int flags) { return flags; }
void IMG_Quit(void) {}

// Reads the header first to learn the channel count, then decodes and copies into a new surface
// that the caller must free. With freesrc set, the stream is closed on success and on failure
// alike.
SDL_Surface* IMG_Load_RW(SDL_RWops* rw, int freesrc) {
    if (!rw) {
        SDL_SetError("no picture data");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    SDL_Surface* out = nullptr;
    // stb_image takes the length as an int, so a larger stream is refused before the cast.
    if (rw->size > 0x7fffffff || !stbi_info_from_memory(rw->data, static_cast<int>(rw->size), &w, &h, &channels)) {
        SDL_SetError("not a PNG or JPEG picture");
    } else {
        // Two channels are grey with alpha and four are RGBA, so both decode to four; grey and RGB
        // decode to three.
        int want = channels == 2 || channels == 4 ? 4 : 3;
        unsigned char* px = stbi_load_from_memory(rw->data, static_cast<int>(rw->size), &w, &h, &channels, want);
        if (!px) {
            SDL_SetError("damaged picture: %s", stbi_failure_reason());
        } else {
            // The rows are copied one at a time because decoded rows are packed and surface rows
            // are padded: 3 RGB pixels take 9 bytes, but the pitch is 12.
            out = SDL_CreateRGBSurfaceWithFormat(0, w, h, want * 8, want == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
            if (out)
                for (int y = 0; y < h; ++y)
                    std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                                px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * want,
                                static_cast<std::size_t>(w) * want);
            // Runs even when no surface could be made.
            stbi_image_free(px);
        }
    }
    if (freesrc) SDL_RWclose(rw);
    return out;
}

// The stream only points into bytes, so the vector must outlive the decoding, as it does here. An
// empty file ends in an error and null.
SDL_Surface* IMG_Load(const char* file) {
    std::FILE* f = std::fopen(file, "rb");
    if (!f) {
        SDL_SetError("cannot open %s", file);
        return nullptr;
    }
    std::vector<Uint8> bytes;
    Uint8 buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

int IMG_SavePNG(SDL_Surface* s, const char* file) {
    if (!s || s->format->BytesPerPixel != 4) return SDL_SetError("only 32-bit surfaces are written");
    std::vector<Uint8> rgba(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    // Surfaces that are not ARGB8888 are taken to hold red first, the order PNG wants.
    bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        Uint8* o = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4;
        for (int x = 0; x < s->w; ++x, in += 4, o += 4) {
            o[0] = argb ? in[2] : in[0];
            o[1] = in[1];
            o[2] = argb ? in[0] : in[2];
            o[3] = in[3];
        }
    }
    // The last argument is the row stride of the packed copy, not the surface's pitch.
    if (!stbi_write_png(file, s->w, s->h, 4, rgba.data(), s->w * 4)) return SDL_SetError("cannot write %s", file);
    return 0;
}

}  // extern "C"
