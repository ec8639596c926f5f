#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color fromRgb(std::uint32_t rgb, double alpha = 1.0) {
        return {static_cast<std::uint8_t>((rgb >> 16) & 0xff), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                static_cast<std::uint8_t>(rgb & 0xff), static_cast<std::uint8_t>(alpha * 255 + 0.5)};
    }
};

// Pictures pre-scaled to the pixel size they are drawn at on a software
// renderer, so that a scaled picture is copied 1:1 (cheap, and exact under
// any clip rectangle). Entries unused for a while are dropped.
class ScaledPictureCache {
public:
    ~ScaledPictureCache() { clear(); }
    // The picture of src's region `from` scaled to w x h pixels, made on first use.
    SDL_Texture* get(SDL_Renderer* r, SDL_Texture* src, std::uint64_t serial, const SDL_Rect& from, int w, int h);
    // Ends a frame: drops entries not used for `keepFrames` frames or past the byte budget.
    void endFrame();
    void clear();
    std::size_t bytes() const { return _bytes; }
    std::size_t size() const { return _entries.size(); }

private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* tex;
        std::size_t bytes;
        long long used;
    };
    std::map<Key, Entry> _entries;
    std::size_t _bytes = 0;
    long long _frame = 0;
};

// Collects textured and solid quads and sends them to SDL_RenderGeometry,
// one call per run of quads that share a texture.
//
// A recording context (the screen's) keeps the frame's quads until flush():
// then quads hidden under a later full-cover opaque quad are skipped, opaque
// pictures are copied without blending and, with a picture cache, scaled
// axis-aligned pictures are drawn from their pre-scaled copy.
class RenderContext {
public:
    struct Quad {
        SDL_Texture* tex = nullptr;
        std::uint64_t serial = 0;  // the texture's, to tell a reused address from the same picture
        SDL_Vertex v[4];
        bool opaque = false;       // every covered pixel is drawn fully opaque
        bool rect = false;         // axis-aligned, not mirrored
        SDL_Rect box{};            // device pixels the quad may touch
        bool operator==(const Quad& o) const;
    };

    explicit RenderContext(SDL_Renderer* r) : _renderer(r) {}
    // A recording context; `cache` may be null (no pre-scaling).
    // screenWhole: the screen clip covers the whole output. Quads that lie
    // wholly outside the screen clip are not recorded (nothing would draw
    // them). `buffer` is storage to record into (emptied, its capacity kept),
    // so that a frame need not grow a list again.
    RenderContext(SDL_Renderer* r, ScaledPictureCache* cache, SDL_Rect screenClip, bool screenWhole,
                  std::vector<Quad> buffer = {})
        : _renderer(r), _recording(true), _cache(cache), _screenClip(screenClip), _screenWhole(screenWhole),
          _recorded(std::move(buffer)) {
        _recorded.clear();
    }
    ~RenderContext() { flush(); }

    // A quad of `local` (object space) mapped through m; uv is the texture
    // region in pixels. Null texture draws a solid quad of `color`. `opaque`:
    // every pixel of the region is fully opaque.
    void drawQuad(const Matrix& m, const Rect& local, const TextureSource* tex, const Rect& uvPx, Color color,
                  bool opaque = false);
    void drawSolid(const Matrix& m, const Rect& local, Color color) { drawQuad(m, local, nullptr, {}, color); }
    void flush();

    // Recording: the quads since the last flush, and whether a flush came
    // mid-frame (a filter drew); takes them away without drawing.
    std::vector<Quad> takeQuads();
    bool flushedEarly() const { return _flushedEarly; }
    // Recording: draws `quads` clipped to `clip` (device pixels) over what
    // the target holds.
    void drawRecorded(const std::vector<Quad>& quads, const SDL_Rect& clip);
    // Whether drawing q under `clip` gives the pixels it gives unclipped
    // (a scaled copy the renderer clips itself may shift by a pixel).
    bool clipExact(const Quad& q, const SDL_Rect& clip) const;

    int drawCalls() const { return _drawCalls; }
    int quads() const { return _quads; }
    SDL_Renderer* renderer() const { return _renderer; }

private:
    void submitRun(SDL_Texture* t, const SDL_Vertex* v, int quadCount, SDL_BlendMode blend);
    bool cacheable(const Quad& q, const SDL_Rect& deviceRect) const;
    // The renderer's output size, asked for once per context.
    SDL_Point outputSize();
    // Larger than any content comes: the software renderer would make a
    // picture as large as this textured quad's bounds.
    bool oversized(const SDL_Rect& box);

    SDL_Renderer* _renderer;
    bool _recording = false;
    ScaledPictureCache* _cache = nullptr;
    SDL_Rect _screenClip{};
    bool _screenWhole = false;
    bool _flushedEarly = false;
    std::vector<Quad> _recorded;
    SDL_Texture* _current = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0, _quads = 0;
    SDL_Point _output{-1, -1};
};

}  // namespace engine
