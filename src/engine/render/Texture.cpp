#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

namespace {
int gLive = 0;
}

TextureSource::TextureSource(SDL_Texture* tex, int w, int h) : _tex(tex), _w(w), _h(h) { ++gLive; }

TextureSource::~TextureSource() {
    if (_tex) SDL_DestroyTexture(_tex);
    --gLive;
}

void TextureSource::replace(SDL_Texture* tex, int w, int h) {
    if (_tex) SDL_DestroyTexture(_tex);
    _tex = tex;
    _w = w;
    _h = h;
}

int TextureSource::liveCount() { return gLive; }

std::shared_ptr<TextureSource> TextureSource::fromSurface(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (r && !t) return nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return std::make_shared<TextureSource>(t, s->w, s->h);
}

Texture::Texture(std::shared_ptr<TextureSource> src, Rect regionPx, double scale, Rect framePx)
    : _src(std::move(src)), _region(regionPx), _frame(framePx), _scale(scale > 0 ? scale : 1) {
    if (_frame.width <= 0 || _frame.height <= 0) _frame = {0, 0, _region.width, _region.height};
}

}  // namespace engine
