#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class DisplayObject;

// An off-screen texture that display objects are drawn into. Its size is in
// design units; `scale` gives its pixels per unit. Without a renderer the
// texture still exists (and is counted) but holds no pixels.
class RenderTexture {
public:
    RenderTexture(SDL_Renderer* renderer, double width, double height, double scale = 1);

    // Fills the texture with transparent pixels.
    void clear();
    // Draws obj with the transform m (object space → texture design units)
    // and the given alpha, as the stage would draw it there.
    void draw(DisplayObject& obj, const Matrix& m, double alpha = 1);
    // Draws a texture region scaled into the rectangle dst (design units).
    void drawTexture(const Texture& tex, const Rect& dst);
    // Softens the pixels with a box blur of `radius` pixels (two passes).
    void blur(int radius);
    // Reads the pixels back (ARGB8888, row by row), lets fn change them and
    // uploads the result. False when there are no pixels to read.
    bool transformPixels(const std::function<void(std::vector<std::uint32_t>&, int w, int h)>& fn);

    const TexturePtr& texture() const { return _texture; }
    double width() const { return _w; }
    double height() const { return _h; }

    // Draws the whole of obj's subtree into a new texture of w × h design
    // units, with obj's transform to the stage shifted by (-originX, -originY).
    static TexturePtr capture(SDL_Renderer* renderer, DisplayObject& obj, double originX, double originY, double w,
                              double h, double scale = 1);

private:
    // Runs fn with the renderer's target set to this texture.
    template <class F>
    void withTarget(F fn);

    SDL_Renderer* _renderer;
    double _w, _h, _scale;
    std::shared_ptr<TextureSource> _source;
    TexturePtr _texture;
};

}  // namespace engine
