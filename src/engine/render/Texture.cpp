/*
 * Wraps SDL textures as shared sources, numbers their pixel contents and remembers which pixels
 * are fully opaque. fromSurface() uploads a surface and fills the opacity mask; a Texture then
 * asks the source about its own region and caches the answer by serial. Recording opacity does not
 * change the serial, so noteOpacity() has to run before the first opaque() query.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {
int gLive = 0;
// Incremented before use, so real serials start at 1 and a Texture's initial 0 means not asked
// yet.
std::uint64_t gSerial = 0;
}  // namespace

TextureSource::TextureSource(SDL_Texture* tex, int w, int h) : _tex(tex), _w(w), _h(h), _serial(++gSerial) { ++gLive; }

TextureSource::~TextureSource() {
    if (_tex) SDL_DestroyTexture(_tex);
    --gLive;
}

void TextureSource::replace(SDL_Texture* tex, int w, int h) {
    if (_tex) SDL_DestroyTexture(_tex);
    _tex = tex;
    _w = w;
    _h = h;
    _serial = ++gSerial;
    // The old mask describes other pixels; until noteOpacity() runs again, no region counts as
    // opaque.
    _opaqueMask.clear();
    _allOpaque = false;
}

int TextureSource::liveCount() { return gLive; }

void TextureSource::noteOpacity(SDL_Surface* s) {
    _opaqueMask.clear();
    _allOpaque = false;
    if (!s || s->w != _w || s->h != _h) return;
    const SDL_PixelFormat* f = s->format;
    // With neither alpha bits nor a colour key no pixel can be transparent, so one flag replaces
    // the mask.
    if (f->Amask == 0 && f->BytesPerPixel >= 3 && !SDL_ISPIXELFORMAT_INDEXED(f->format) && !SDL_HasColorKey(s)) {
        _allOpaque = true;
        return;
    }
    if (f->BytesPerPixel != 4 || f->Amask == 0) return;
    int shift = f->Ashift;
    std::uint32_t amask = f->Amask;
    // Rounded up to whole 64-bit words: a width of 100 gives 163 / 64 = 2 words a row.
    _maskWords = (_w + 63) / 64;
    _opaqueMask.assign(static_cast<size_t>(_maskWords) * static_cast<size_t>(_h), 0);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < _h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        std::uint64_t* out = &_opaqueMask[static_cast<size_t>(y) * static_cast<size_t>(_maskWords)];
        for (int x0 = 0; x0 < _w; x0 += 64) {
            std::uint64_t bits = 0;
            int n = std::min(64, _w - x0);
            for (int i = 0; i < n; ++i) bits |= std::uint64_t((row[x0 + i] & amask) == amask) << i;
            out[x0 / 64] = bits;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    (void)shift;
}

bool TextureSource::opaqueRegion(const Rect& px) const {
    // Rounds outwards so that partly touched pixels count too: x from 0.5 to 2.5 checks columns 0
    // to 2.
    int x0 = static_cast<int>(std::floor(px.x)), y0 = static_cast<int>(std::floor(px.y));
    int x1 = static_cast<int>(std::ceil(px.right())), y1 = static_cast<int>(std::ceil(px.bottom()));
    if (x0 < 0 || y0 < 0 || x1 > _w || y1 > _h || x0 >= x1 || y0 >= y1) return false;
    if (_allOpaque) return true;
    if (_opaqueMask.empty()) return false;
    for (int y = y0; y < y1; ++y) {
        const std::uint64_t* row = &_opaqueMask[static_cast<size_t>(y) * static_cast<size_t>(_maskWords)];
        for (int x = x0; x < x1;) {
            int word = x / 64, bit = x % 64, n = std::min(64 - bit, x1 - x);
            // Shifting by 64 is undefined, hence the special case. Columns 60 to 69 take bits 60
            // to 63 of word 0, then bits 0 to 5 of word 1.
            std::uint64_t want = (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1)) << bit;
            if ((row[word] & want) != want) return false;
            x += n;
        }
    }
    return true;
}

std::shared_ptr<TextureSource> TextureSource::fromSurface(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (r && !t) return nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    auto src = std::make_shared<TextureSource>(t, s->w, s->h);
    src->noteOpacity(s);
    return src;
}

Texture::Texture(std::shared_ptr<TextureSource> src, Rect regionPx, double scale, Rect framePx)
    : _src(std::move(src)), _region(regionPx), _frame(framePx), _scale(scale > 0 ? scale : 1) {
    if (_frame.width <= 0 || _frame.height <= 0) _frame = {0, 0, _region.width, _region.height};
    // With scale 2, a frame at (-4, -6) and a 30 x 20 region give the rectangle (2, 3, 15, 10).
    _drawRect = {-_frame.x / _scale, -_frame.y / _scale, _region.width / _scale, _region.height / _scale};
}

bool Texture::opaque() const {
    if (!_src) return false;
    if (_opaqueSerial != _src->serial()) {
        _opaqueSerial = _src->serial();
        _opaque = _src->opaqueRegion(_region);
    }
    return _opaque;
}

}  // namespace engine
