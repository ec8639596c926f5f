/*
 * Draws a rectangle from the local origin to the given width and height in a single colour; the
 * size is fixed at construction, and its bounds are the same rectangle that it draws.
 */
#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

// A solid rectangle.
class Quad : public DisplayObject {
public:
    Quad(double w, double h, std::uint32_t rgb = 0xffffff) : _w(w), _h(h), _color(rgb) {}
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; changed(); }
    void render(RenderContext& ctx, const Matrix& m, double alpha) override {
        ctx.drawSolid(m, {0, 0, _w, _h}, Color::fromRgb(_color, alpha));
    }

protected:
    Rect localBounds() override { return {0, 0, _w, _h}; }

private:
    double _w, _h;
    std::uint32_t _color;
};

}  // namespace engine
