#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

// A texture region drawn at its design size.
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr tex) : _tex(std::move(tex)) {}
    const TexturePtr& texture() const { return _tex; }
    void setTexture(TexturePtr t) { _tex = std::move(t); changed(); }
    // Multiplies the texture's colours (white leaves them unchanged).
    void setColor(std::uint32_t rgb) { _color = rgb; changed(); }
    std::uint32_t color() const { return _color; }

    void render(RenderContext& ctx, const Matrix& m, double alpha) override {
        if (!_tex) return;
        ctx.drawQuad(m, _tex->drawRect(), _tex->source().get(), _tex->region(), Color::fromRgb(_color, alpha),
                     _tex->opaque());
    }

protected:
    Rect localBounds() override { return _tex ? Rect{0, 0, _tex->width(), _tex->height()} : Rect{}; }

private:
    TexturePtr _tex;
    std::uint32_t _color = 0xffffff;
};

// An image cut in nine parts: the corners keep their size when resized.
class NineSliceImage : public DisplayObject {
public:
    // grid: the centre rectangle in design units of the texture.
    NineSliceImage(TexturePtr tex, Rect grid) : _tex(std::move(tex)), _grid(grid) {
        if (_tex) {
            _w = _tex->width();
            _h = _tex->height();
        }
    }
    // Resizing a nine-slice changes its box, not its scale.
    void setSize(double w, double h) { _w = w; _h = h; changed(); }
    bool setProperty(const std::string& n, double v) override {
        if (n == "width") { setSize(v / std::max(1e-9, std::abs(scaleX())), _h); return true; }
        if (n == "height") { setSize(_w, v / std::max(1e-9, std::abs(scaleY()))); return true; }
        return DisplayObject::setProperty(n, v);
    }
    void render(RenderContext& ctx, const Matrix& m, double alpha) override;

protected:
    Rect localBounds() override { return {0, 0, _w, _h}; }

private:
    TexturePtr _tex;
    Rect _grid;
    double _w = 0, _h = 0;
};

}  // namespace engine
