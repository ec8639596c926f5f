#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// One GPU texture. Counted, so tests can see that nothing leaks.
class TextureSource {
public:
    TextureSource(SDL_Texture* tex, int w, int h);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    SDL_Texture* sdl() const { return _tex; }
    int width() const { return _w; }
    int height() const { return _h; }
    // Replaces the GPU texture after a device reset.
    void replace(SDL_Texture* tex, int w, int h);
    // Unique to this texture's current pixels: never reused, changed by replace().
    std::uint64_t serial() const { return _serial; }

    // Records which pixels of s (the pixels just uploaded) are fully opaque.
    void noteOpacity(SDL_Surface* s);
    // Whether every pixel of a region (in pixels) is known to be fully opaque.
    bool opaqueRegion(const Rect& px) const;

    static int liveCount();
    // Uploads a surface (the surface stays the caller's). Null on failure.
    static std::shared_ptr<TextureSource> fromSurface(SDL_Renderer* r, SDL_Surface* s);

private:
    SDL_Texture* _tex;
    int _w, _h;
    std::uint64_t _serial;
    // One bit a pixel, rows of _maskWords words; empty when nothing is known.
    std::vector<std::uint64_t> _opaqueMask;
    int _maskWords = 0;
    bool _allOpaque = false;
};

// A region of a texture source, in design units through its scale.
class Texture {
public:
    Texture(std::shared_ptr<TextureSource> src, Rect regionPx, double scale, Rect framePx = {});

    const std::shared_ptr<TextureSource>& source() const { return _src; }
    const Rect& region() const { return _region; }
    double scale() const { return _scale; }
    // Size in design units (the frame when trimmed).
    double width() const { return _frame.width / _scale; }
    double height() const { return _frame.height / _scale; }
    // Where the region's pixels sit inside the frame, in design units.
    const Rect& drawRect() const { return _drawRect; }
    // Every pixel of the region is fully opaque (asked of the source once).
    bool opaque() const;

private:
    std::shared_ptr<TextureSource> _src;
    Rect _region, _frame;
    double _scale;
    Rect _drawRect;
    mutable std::uint64_t _opaqueSerial = 0;  // the source serial _opaque was answered for
    mutable bool _opaque = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
