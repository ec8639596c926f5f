/*
 * Turns quads into SDL draw calls, either directly or by way of a recorded list. drawQuad()
 * transforms a quad and guards its size, then batches it with neighbours of the same texture until
 * flush(); while recording it stores the quad for takeQuads() instead. drawRecorded() replays such
 * a list in order through one clip, leaves out hidden quads and takes scaled pictures from
 * ScaledPictureCache. The helpers compute the truncated pixel rectangles on which the choices
 * between 1:1 copy, cached copy and plain scaling rest. Both drawing paths share the vertex and
 * index lists.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A scaled copy last used in frame 10 survives frame 130 and is dropped in frame 131.
constexpr long long CACHE_KEEP_FRAMES = 120;
// At 4 bytes a pixel, a 1920 by 1080 copy counts 8294400 bytes, so twelve of them fit.
constexpr std::size_t CACHE_BUDGET_BYTES = 96u << 20;

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool isWhite(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// A pixel coordinate truncated as the renderer does, held where sums of two
// cannot overflow: an object scaled out of all proportion lies far off the
// screen, not at an undefined place. NaN gives 0.
int pixel(float v) {
    constexpr float LIMIT = 1 << 28;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -LIMIT, LIMIT));
}

// The destination rectangle the software renderer makes of an axis-aligned
// quad (top-left vertex 0, bottom-right vertex 2): float size, then truncated.
SDL_Rect deviceRect(const RenderContext::Quad& q) {
    float x = q.v[0].position.x, y = q.v[0].position.y;
    float w = q.v[2].position.x - x, h = q.v[2].position.y - y;
    return {pixel(x), pixel(y), pixel(w), pixel(h)};
}

// The source rectangle it takes from the texture.
SDL_Rect sourceRect(const RenderContext::Quad& q, int texW, int texH) {
    SDL_Rect s;
    s.x = pixel(q.v[0].tex_coord.x * static_cast<float>(texW));
    s.y = pixel(q.v[0].tex_coord.y * static_cast<float>(texH));
    // The size is measured from the truncated start: texels 10.5 to 20.5 start at 10, and 10.5 is
    // truncated to a width of 10.
    s.w = pixel(q.v[2].tex_coord.x * static_cast<float>(texW) - static_cast<float>(s.x));
    s.h = pixel(q.v[2].tex_coord.y * static_cast<float>(texH) - static_cast<float>(s.y));
    return s;
}

// The software renderer makes a picture as large as a textured triangle's
// bounds. No content comes near this many times the screen; a quad beyond it
// (a region scaled out of all proportion) is cut to the screen when it is
// axis-aligned and not drawn when it is not.
constexpr float OVERSIZE = 4;
// Pixels kept beyond each screen edge, so that the cut edges themselves stay out of sight.
constexpr float CUT_MARGIN = 64;

// Cuts an axis-aligned quad (corner 0 top-left, 2 bottom-right) to
// [-CUT_MARGIN, size + CUT_MARGIN] on both axes, moving its texture
// coordinates in proportion. False when nothing of it is left.
bool cutToScreen(SDL_FPoint (&pos)[4], SDL_FPoint (&uvs)[4], SDL_Point size) {
    // Cuts one axis. With an extent of 800, a span from -1000 to 3000 becomes -64 to 864, and
    // texture coordinates 0 to 1 become 0.234 to 0.466.
    auto cut = [](float& p0, float& p1, float& t0, float& t1, float extent) {
        float lo = std::max(p0, -CUT_MARGIN), hi = std::min(p1, extent + CUT_MARGIN);
        // Written as a negation so that NaN positions are refused too, since comparisons with NaN
        // are false.
        if (!(lo < hi)) return false;
        float span = p1 - p0, dt = t1 - t0;
        float n0 = t0 + dt * ((lo - p0) / span), n1 = t0 + dt * ((hi - p0) / span);
        p0 = lo;
        p1 = hi;
        t0 = n0;
        t1 = n1;
        return true;
    };
    float x0 = pos[0].x, x1 = pos[2].x, y0 = pos[0].y, y1 = pos[2].y;
    float u0 = uvs[0].x, u1 = uvs[2].x, v0 = uvs[0].y, v1 = uvs[2].y;
    if (!cut(x0, x1, u0, u1, static_cast<float>(size.x)) || !cut(y0, y1, v0, v1, static_cast<float>(size.y)))
        return false;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1}, us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        pos[i] = {xs[i], ys[i]};
        uvs[i] = {us[i], vs[i]};
    }
    return true;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

// Compares exactly, without tolerance: a shift of a fraction of a pixel makes two quads differ.
// The serial must match as well as the texture pointer.
bool RenderContext::Quad::operator==(const Quad& o) const {
    if (tex != o.tex || serial != o.serial || opaque != o.opaque) return false;
    for (int i = 0; i < 4; ++i)
        if (!sameVertex(v[i], o.v[i])) return false;
    return true;
}

// Returns the given part of src scaled to w by h, made on the first request and reused afterwards.
// The cache owns the result, and endFrame() or clear() may destroy it, so callers must not keep or
// free it. Null means the copy could not be made; drawRecorded() then draws from the source.
SDL_Texture* ScaledPictureCache::get(SDL_Renderer* r, SDL_Texture* src, std::uint64_t serial, const SDL_Rect& from,
                                     int w, int h) {
    Key key{serial, from.x, from.y, from.w, from.h, w, h};
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        it->second.used = _frame;
        return it->second.tex;
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // The caller may itself be drawing into a texture, so its target is remembered and put back
    // after the copy.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // The same scaling the renderer applies to a picture it draws scaled.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // These settings belong to the source texture, which others also draw with, so they are saved
    // here and restored after the copy.
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(src, &blend);
    SDL_GetTextureColorMod(src, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(src, &ca);
    // Without blending, the pixels and their alpha are copied as they are instead of being mixed
    // with the new texture's contents. Neutral modulation keeps tints out of the cached copy; a
    // quad's own colour comes later, with its vertices.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_RenderCopy(r, src, &from, nullptr);
    SDL_SetTextureBlendMode(src, blend);
    SDL_SetTextureColorMod(src, cr, cg, cb);
    SDL_SetTextureAlphaMod(src, ca);
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    _entries[key] = {t, bytes, _frame};
    _bytes += bytes;
    return t;
}

// Ages the cache by one frame: first drops copies unused for too long, then the least recently
// used ones until the total fits the budget. Every removal must also lower _bytes, or the budget
// check would drift.
void ScaledPictureCache::endFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.used > CACHE_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.tex);
            _bytes -= it->second.bytes;
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    while (_bytes > CACHE_BUDGET_BYTES && !_entries.empty()) {
        auto oldest = std::min_element(_entries.begin(), _entries.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        SDL_DestroyTexture(oldest->second.tex);
        _bytes -= oldest->second.bytes;
        _entries.erase(oldest);
    }
}

void ScaledPictureCache::clear() {
    for (auto& [k, e] : _entries) SDL_DestroyTexture(e.tex);
    _entries.clear();
    _bytes = 0;
}

namespace {
// Device pixels a quad with these corners may touch: truncation and
// filtering reach at most a pixel past the corners.
SDL_Rect touchBox(const SDL_FPoint (&p)[4]) {
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (auto& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Corners from x 10.3 to 20.6 give a box that starts at 8 and ends at 23, so its width is 15.
    int bx = pixel(std::floor(x0)) - 2, by = pixel(std::floor(y0)) - 2;
    return {bx, by, pixel(std::ceil(x1)) + 2 - bx, pixel(std::ceil(y1)) + 2 - by};
}
}  // namespace

SDL_Point RenderContext::outputSize() {
    // A negative width means the size has not been asked for yet. A failed query is stored as
    // zero, so it is not repeated on each call.
    if (_output.x < 0 && SDL_GetRendererOutputSize(_renderer, &_output.x, &_output.y) != 0) _output = {0, 0};
    return _output;
}

bool RenderContext::oversized(const SDL_Rect& box) {
    // The 4 added pixels make up for the two that touchBox() adds on each side: on an 800 pixel
    // wide output the limit is 3204.
    SDL_Point out = outputSize();
    return !(static_cast<float>(box.w) <= OVERSIZE * static_cast<float>(out.x) + 4) ||
           !(static_cast<float>(box.h) <= OVERSIZE * static_cast<float>(out.y) + 4);
}

// Draws or records the local rectangle under m. A null tex means a solid fill, whose texture
// coordinates stay zero; a source without an SDL texture draws nothing. uv is given in the
// source's own units and divided by its size: 50 in a width of 200 becomes 0.25.
void RenderContext::drawQuad(const Matrix& m, const Rect& local, const TextureSource* tex, const Rect& uv,
                             Color color, bool opaque) {
    SDL_Texture* t = tex ? tex->sdl() : nullptr;
    if (tex && !t) return;
    auto corner = [&](double x, double y) {
        Point p = m.apply(x, y);
        return SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
    };
    SDL_FPoint pos[4] = {corner(local.x, local.y), corner(local.right(), local.y), corner(local.right(), local.bottom()),
                         corner(local.x, local.bottom())};
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (tex) {
        u0 = static_cast<float>(uv.x / tex->width());
        v0 = static_cast<float>(uv.y / tex->height());
        u1 = static_cast<float>(uv.right() / tex->width());
        v1 = static_cast<float>(uv.bottom() / tex->height());
    }
    SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // True only for an upright, unmirrored, non-empty quad. cutToScreen() and deviceRect() depend
    // on this, as they read corner 0 as top-left and corner 2 as bottom-right.
    const bool rect =
        m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && local.width > 0 && local.height > 0 && u1 >= u0 && v1 >= v0;
    // The box matters to the size guard of textured quads and to recording.
    SDL_Rect box = t || _recording ? touchBox(pos) : SDL_Rect{};
    if (t && oversized(box)) {
        if (!rect || !cutToScreen(pos, uvs, outputSize())) return;
        box = touchBox(pos);
    }
    // Every clip drawn through lies inside the screen clip: a quad that
    // misses it would never touch a pixel.
    if (_recording && !SDL_HasIntersection(&box, &_screenClip)) return;
    ++_quads;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    if (_recording) {
        Quad& q = _recorded.emplace_back();
        q.tex = t;
        q.serial = tex ? tex->serial() : 0;
        for (int i = 0; i < 4; ++i) q.v[i] = {pos[i], c, uvs[i]};
        // A fill is opaque whenever its alpha is full; for a texture the caller must also say that
        // the picture has no see-through pixels.
        q.opaque = color.a == 255 && (!tex || opaque);
        q.rect = rect;
        q.box = box;
        return;
    }
    // The old batch must go out before _current changes, because flush() draws with _current.
    if (t != _current || _vertices.size() > 60000) {
        flush();
        _current = t;
    }
    int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({pos[i], c, uvs[i]});
    // Two triangles share the diagonal from corner 0 to corner 2; the second quad of a batch has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

// Sends out what has gathered so far. While recording, that means drawing the recorded quads at
// once through the screen clip and noting it in _flushedEarly; a later takeQuads() then returns
// only what was recorded after this point.
void RenderContext::flush() {
    if (_recording) {
        if (_recorded.empty()) return;
        _flushedEarly = true;
        SDL_RenderSetClipRect(_renderer, &_screenClip);
        drawRecorded(_recorded, _screenClip);
        _recorded.clear();
        return;
    }
    if (_vertices.empty()) return;
    SDL_RenderGeometry(_renderer, _current, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

std::vector<RenderContext::Quad> RenderContext::takeQuads() {
    std::vector<Quad> out;
    out.swap(_recorded);
    return out;
}

// Draws one run of quads that share a texture and blend mode. Indices follow the same pattern for
// every run, so the list is extended only when it is too short: quad 2 adds 8, 9, 10, 8, 10, 11.
void RenderContext::submitRun(SDL_Texture* t, const SDL_Vertex* v, int quadCount, SDL_BlendMode blend) {
    if (quadCount <= 0) return;
    if (static_cast<int>(_indices.size()) < quadCount * 6) {
        for (int q = static_cast<int>(_indices.size()) / 6; q < quadCount; ++q)
            for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(q * 4 + i);
    }
    // The blend mode is a setting of the texture, so it is put back to normal blending right after
    // the draw.
    if (t && blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, blend);
    SDL_RenderGeometry(_renderer, t, v, quadCount * 4, _indices.data(), quadCount * 6);
    if (t && blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
}

// Tells whether drawing q through clip gives the same pixels as drawing it whole. False remains
// only for an upright textured quad that is scaled, cannot come from the cache and is cut by the
// clip.
bool RenderContext::clipExact(const Quad& q, const SDL_Rect& clip) const {
    if (!q.rect || !q.tex) return true;  // triangles and fills are drawn pixel by pixel
    SDL_Rect d = deviceRect(q);
    int tw = 0, th = 0;
    SDL_QueryTexture(q.tex, nullptr, nullptr, &tw, &th);
    SDL_Rect s = sourceRect(q, tw, th);
    if (s.w == d.w && s.h == d.h) return true;  // a 1:1 copy
    if (cacheable(q, d)) return true;
    SDL_Rect inside;
    if (!SDL_IntersectRect(&d, &clip, &inside)) return true;
    return contains(clip, d);
}

// Whether a scaled copy of size d may serve for q. Unless _screenWhole is set, the destination
// must lie entirely inside the screen clip. The sizes are widened before multiplying, so large
// ones do not overflow int.
bool RenderContext::cacheable(const Quad& q, const SDL_Rect& d) const {
    // A scaled copy larger than the whole cache would only be thrown away.
    if (d.w <= 0 || d.h <= 0 || static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h) * 4 > CACHE_BUDGET_BYTES)
        return false;
    return _cache && q.tex && q.rect && (_screenWhole || contains(_screenClip, d));
}

// Replays quads in their recorded order. The clip argument only selects quads; the renderer's own
// clip must already be set to match, as flush() does.
void RenderContext::drawRecorded(const std::vector<Quad>& quads, const SDL_Rect& clip) {
    // Whatever lies under the last opaque quad that covers the clip is hidden.
    size_t start = 0;
    // Searches from the top down, so the first match hides the most. That quad is itself still
    // drawn, and an empty list skips the loop.
    for (size_t i = quads.size(); i-- > 0;) {
        const Quad& q = quads[i];
        if (q.opaque && q.rect && contains(deviceRect(q), clip)) {
            start = i;
            break;
        }
    }
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    _vertices.clear();
    SDL_Texture* runTex = nullptr;
    SDL_BlendMode runBlend = SDL_BLENDMODE_BLEND;
    int runQuads = 0;
    auto endRun = [&] {
        submitRun(runTex, _vertices.data(), runQuads, runBlend);
        _vertices.clear();
        runQuads = 0;
    };
    for (size_t i = start; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        SDL_Rect touched;
        if (!SDL_IntersectRect(&q.box, &clip, &touched)) continue;
        // An opaque, untinted picture can replace the pixels below it, so it is copied without
        // blending.
        bool plain = q.rect && q.opaque && isWhite(q.v[0].color);
        // The waiting run lies below this fill and has to be submitted first, or it would be
        // painted over the fill.
        if (!q.tex && q.rect && q.opaque) {
            // An opaque fill needs no blending.
            endRun();
            const SDL_Color& c = q.v[0].color;
            SDL_FRect d{q.v[0].position.x, q.v[0].position.y, q.v[2].position.x - q.v[0].position.x,
                        q.v[2].position.y - q.v[0].position.y};
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &d);
            SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
            continue;
        }
        SDL_Texture* t = q.tex;
        SDL_BlendMode blend = plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Vertex v[4];
        std::copy(q.v, q.v + 4, v);
        if (q.tex && q.rect && _cache) {
            SDL_Rect d = deviceRect(q);
            int tw = 0, th = 0;
            SDL_QueryTexture(q.tex, nullptr, nullptr, &tw, &th);
            SDL_Rect s = sourceRect(q, tw, th);
            // Empty sources and 1:1 copies gain nothing from the cache and keep their own texture.
            if (s.w > 0 && s.h > 0 && (s.w != d.w || s.h != d.h) && cacheable(q, d)) {
                if (SDL_Texture* scaled = _cache->get(_renderer, q.tex, q.serial, s, d.w, d.h)) {
                    t = scaled;
                    // The cached copy holds just the source region, so the quad now spans the
                    // whole texture. Positions and colours stay as recorded.
                    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (int k = 0; k < 4; ++k) v[k].tex_coord = {uv[k][0], uv[k][1]};
                }
            }
        }
        // Only neighbours are merged, which keeps the painting order: textures A, A, B, A make
        // three runs. The limit of 15000 quads keeps a run to 60000 vertices.
        if (runQuads > 0 && (t != runTex || blend != runBlend || runQuads >= 15000)) endRun();
        runTex = t;
        runBlend = blend;
        _vertices.insert(_vertices.end(), v, v + 4);
        ++runQuads;
    }
    endRun();
}

}  // namespace engine
