/*
 * Draws a box of wrapped text through a cached texture. The setters store their value and drop the
 * texture through invalidate; render rebuilds it when it is missing or the display scale has
 * changed, then draws the part that lies within the box. Both render and textHeight go through
 * renderText, which first cuts the text with visiblePrefix, so measuring and drawing share one
 * layout path. The fields hold design units, while renderText works in pixels of the font it is
 * given.
 */
#include "engine/text/TextField.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreak.h"

namespace engine {

// Wrapping costs grow with the square of the text's length, but a box shows
// only so many lines of so many characters: the text past that is cut before
// wrapping, so the cost depends on the box, not on the text.
std::string TextField::visiblePrefix(const std::string& text, double boxW, double boxH, double fontPx, int lineSkip) {
    double narrowest = std::max(1.0, fontPx * 0.2);  // no glyph advances less
    // With fontPx 20, lineSkip 24 and a 100 x 60 box: narrowest is 4, lines is 3 + 1, perLine is
    // 25 + 1, so the limit is 104 code points.
    double lines = std::ceil(std::max(0.0, boxH) / std::max(1, lineSkip)) + 1;
    double perLine = std::ceil(std::max(1.0, boxW) / narrowest) + 1;
    double limit = lines * perLine;
    // The byte count is never below the code point count, so this shortcut cannot skip a needed
    // cut. It also keeps the limit below text.size(), so the cast to size_t is in range.
    if (limit >= static_cast<double>(text.size())) return text;
    // Count code points, not bytes; a line break can end a line early, which
    // only shortens what shows.
    std::size_t cps = 0, i = 0;
    auto max = static_cast<std::size_t>(limit);
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The loop stops on
    // the first byte of the character after the last one kept, so substr never splits a character.
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && cps++ == max) break;
    return text.substr(0, i);
}

TextField::TextField(double w, double h, std::string text, TextFormat fmt)
    : _text(std::move(text)), _fmt(std::move(fmt)), _w(w), _h(h) {}

TextField::~TextField() = default;

void TextField::invalidate() {
    _cache.reset();
    changed();
}

void TextField::setText(std::string t) {
    if (t == _text) return;
    _text = std::move(t);
    invalidate();
}

// Unlike the single-value setters, this does not compare first: each call costs a new texture at
// the next render.
void TextField::setFormat(const TextFormat& f) {
    _fmt = f;
    invalidate();
}

void TextField::setFontSize(double s) {
    if (s == _fmt.size) return;
    _fmt.size = s;
    invalidate();
}

void TextField::setColor(std::uint32_t c) {
    if (c == _fmt.color) return;
    _fmt.color = c;
    invalidate();
}

void TextField::setBalanced(bool b) {
    if (b == _fmt.balanced) return;
    _fmt.balanced = b;
    invalidate();
}

SDL_Surface* TextField::renderText(TTF_Font* font, double fontPx, double boxW, double boxH, SDL_Color color) const {
    std::string shown = visiblePrefix(_text, boxW, boxH, fontPx, TTF_FontLineSkip(font));
    // At least 1, because SDL_ttf takes a wrap length of 0 as "break at newlines only".
    int wrap = std::max(1, static_cast<int>(boxW));
    int align = _fmt.hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                : _fmt.hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
    if (!_fmt.balanced) {
        // The alignment is state of the font object, not of the call, so it is set again before
        // each wrapped draw.
        TTF_SetFontWrappedAlign(font, align);
        return TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), color, static_cast<Uint32>(wrap));
    }
    // Lines laid out here are drawn one by one: the library's own wrapping
    // would break them again where it measures differently.
    std::string laid = balanceLines(shown, wrap, [font](const std::string& t) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, t.c_str(), &w, &h) == 0 ? static_cast<double>(w) : 0.0;
    });
    std::vector<SDL_Surface*> lines;
    int width = 1, skip = TTF_FontLineSkip(font);
    // The `<=` lets a trailing newline yield a last empty line: for "a\n" the passes start at 0
    // and 2, giving "a" and "", and from = 3 ends the loop.
    for (std::size_t from = 0; from <= laid.size();) {
        std::size_t nl = std::min(laid.find('\n', from), laid.size());
        std::string line = laid.substr(from, nl - from);
        // An empty line is kept as a null entry, so it still takes up one line skip of height.
        SDL_Surface* ls = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color);
        if (ls) width = std::max(width, ls->w);
        lines.push_back(ls);
        from = nl + 1;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, skip * static_cast<int>(lines.size())), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    // Runs even when `out` could not be created, because the line surfaces must be freed either
    // way.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* ls = lines[i];
        if (!ls) continue;
        if (out) {
            int x = align == TTF_WRAPPED_ALIGN_LEFT ? 0 : align == TTF_WRAPPED_ALIGN_RIGHT ? width - ls->w : (width - ls->w) / 2;
            SDL_Rect at{x, static_cast<int>(i) * skip, ls->w, ls->h};
            // Copies colour and alpha as they are. Blending onto the transparent canvas would
            // darken the glyphs' soft edges.
            SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(ls, nullptr, out, &at);
        }
        SDL_FreeSurface(ls);
    }
    return out;
}

void TextField::setBox(double w, double h) {
    _w = w;
    _h = h;
    invalidate();
}

bool TextField::setProperty(const std::string& n, double v) {
    if (n == "fontSize") {
        setFontSize(v);
        return true;
    }
    return DisplayObject::setProperty(n, v);
}

double TextField::textWidth() const {
    TTF_Font* f = FontLibrary::instance().font(static_cast<int>(std::lround(_fmt.size)), _fmt.bold);
    int w = 0, h = 0;
    if (!f || _text.empty() || TTF_SizeUTF8(f, _text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Renders the text at scale 1 and keeps only the surface's height; the colour does not matter. The
// doubled box height lets text that overflows the box report more than _h, while the cost stays
// bounded.
double TextField::textHeight() const {
    if (_text.empty() || _w <= 0) return 0;
    TTF_Font* f = FontLibrary::instance().font(static_cast<int>(std::lround(_fmt.size)), _fmt.bold);
    if (!f) return 0;
    SDL_Surface* s = renderText(f, _fmt.size, _w, _h * 2, SDL_Color{0, 0, 0, 255});
    if (!s) return 0;
    double h = s->h;
    SDL_FreeSurface(s);
    return h;
}

void TextField::dispose() {
    _cache.reset();
    DisplayObject::dispose();
}

void TextField::render(RenderContext& ctx, const Matrix& m, double alpha) {
    if (_text.empty() || _w <= 0 || _h <= 0) return;
    // Pixel density this field is drawn at.
    double det = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    // Rounded up to quarter steps, so a slowly changing scale reuses one texture and, up to the
    // cap of 8, the texture is not stretched: 1.1 becomes 1.25.
    double scale = std::clamp(std::ceil(det * 4) / 4, 0.25, 8.0);
    if (!_cache || scale != _cacheScale) {
        _cache.reset();
        _cacheScale = scale;
        TTF_Font* font = FontLibrary::instance().font(static_cast<int>(std::lround(_fmt.size * scale)), _fmt.bold);
        // On a failure here or below, _cache stays null and the next render tries again.
        if (!font) return;
        // Opaque, since `alpha` is applied when the quad is drawn: a fade needs no new texture.
        SDL_Color c{static_cast<Uint8>(_fmt.color >> 16), static_cast<Uint8>(_fmt.color >> 8),
                    static_cast<Uint8>(_fmt.color), 255};
        SDL_Surface* s = renderText(font, _fmt.size * scale, _w * scale, _h * scale, c);
        if (!s) return;
        _cache = TextureSource::fromSurface(ctx.renderer(), s);
        _cacheW = s->w;
        _cacheH = s->h;
        SDL_FreeSurface(s);
        if (!_cache) return;
    }
    double tw = _cacheW / scale, th = _cacheH / scale;
    // Lines shorter than the box are placed by the alignment; the surface is as wide as its widest line.
    double x = _fmt.hAlign == HAlign::Left ? 0 : _fmt.hAlign == HAlign::Right ? _w - tw : (_w - tw) / 2;
    double y = _fmt.vAlign == VAlign::Top ? 0 : _fmt.vAlign == VAlign::Bottom ? _h - th : (_h - th) / 2;
    // Clip to the box.
    double sx = 0, sy = 0, w = tw, h = th;
    if (y < 0 && _fmt.vAlign == VAlign::Top) y = 0;
    if (y + h > _h) h = std::max(0.0, _h - std::max(0.0, y));
    // Text taller than the box loses its top here. Centred, with th = 100 and _h = 60, y is -20,
    // so the source starts at sy = 20 and 60 units are shown from the top of the box.
    if (y < 0) { sy = -y; h = std::min(th - sy, _h); y = 0; }
    if (x < 0) { sx = -x; w = std::min(tw - sx, _w); x = 0; }
    if (w <= 0 || h <= 0) return;
    ctx.drawQuad(m, {x, y, w, h}, _cache.get(), {sx * scale, sy * scale, w * scale, h * scale},
                 Color::fromRgb(0xffffff, alpha));
}

}  // namespace engine
