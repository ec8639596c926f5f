/*
 * Draws a nine-slice image as up to nine quads, pairing texture columns and rows with those of the
 * resized box.
 */
#include "engine/display/Image.h"

namespace engine {

void NineSliceImage::render(RenderContext& ctx, const Matrix& m, double alpha) {
    if (!_tex) return;
    const double s = _tex->scale();
    const Rect reg = _tex->region();
    const double tw = _tex->width(), th = _tex->height();
    // Column and row edges in the texture (design units) and on screen.
    double sx[4] = {0, _grid.x, _grid.right(), tw};
    double sy[4] = {0, _grid.y, _grid.bottom(), th};
    double right = tw - _grid.right(), bottom = th - _grid.bottom();
    // With a 100 wide texture and a grid from 20 to 80, a box of 200 gives edges 0, 20, 180, 200.
    // A box of 30 gives 0, 20, 20, 30, and the empty middle column is skipped below.
    double dx[4] = {0, _grid.x, std::max(_grid.x, _w - right), _w};
    double dy[4] = {0, _grid.y, std::max(_grid.y, _h - bottom), _h};
    Color c = Color::fromRgb(0xffffff, alpha);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (dst.width <= 0 || dst.height <= 0) continue;
            Rect uv{reg.x + sx[col] * s, reg.y + sy[row] * s, (sx[col + 1] - sx[col]) * s, (sy[row + 1] - sy[row]) * s};
            ctx.drawQuad(m, dst, _tex->source().get(), uv, c);
        }
}

}  // namespace engine
