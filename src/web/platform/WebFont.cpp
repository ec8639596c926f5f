// The web platform's text: TrueType glyphs rasterised by stb_truetype and
// laid out as the desktop's text renderer lays them out: the size is the em
// in pixels, lines break at line breaks and, past the wrap width, after the
// last space that fits (or between characters when none does, as Chinese
// text needs), each line aligned left, centred or right in a surface as wide
// as the widest line. Bold is synthetic: each glyph's strokes are thickened.
#include <SDL_ttf.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Text becomes pixels in stages: a font file is read once and shared, each opened font turns its
// glyphs into cached coverage bitmaps at its own size, and the renderer decodes the text, splits
// it into lines, measures them and blends the bitmaps into a new surface. Measuring, wrapping and
// drawing all add the same rounded advances and kerning, so a line occupies exactly the width it
// was measured at. The cached bitmaps include the bold thickening, so a style change empties a
// font's cache. The info structure points into the file's bytes, which must stay unchanged while
// it is in use.
struct FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Offsets run from the pen position on the baseline to the bitmap's top left corner, with y
// downwards, so yoff is usually negative. A blank glyph keeps zero size and empty coverage and
// only moves the pen.
struct Glyph {
    std::vector<unsigned char> coverage;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    int advance = 0;  // whole pixels, as hinted advances are
};

// Keyed by path, so several sizes of one font share its bytes. Fonts hold their own reference, so
// clearing this map leaves open fonts usable.
std::map<std::string, std::shared_ptr<FontFile>> gFiles;
bool gInit = false;

std::shared_ptr<FontFile> loadFile(const std::string& path) {
    auto it = gFiles.find(path);
    if (it != gFiles.end()) return it->second;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    auto file = std::make_shared<FontFile>();
    unsigned char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) file->bytes.insert(file->bytes.end(), buf, buf + n);
    std::fclose(f);
    int offset = stbtt_GetFontOffsetForIndex(file->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&file->info, file->bytes.data(), offset)) return nullptr;
    // Only a font that parsed is remembered; after a failure the next request reads the file
    // again.
    gFiles[path] = file;
    return file;
}

// Decodes one UTF-8 code point at s[i], advancing i; U+FFFD for bad bytes.
unsigned nextCodepoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow. A stray continuation byte (0x80 to
    // 0xBF) cannot start a character and yields U+FFFD.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload: five bits for one extra byte, four for two, three for three.
    // For C3 A9, C3 leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    unsigned cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it as a start of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

struct _TTF_Font {
    std::shared_ptr<FontFile> file;
    int size = 0;
    float scale = 0;
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
    int style = TTF_STYLE_NORMAL;
    int align = TTF_WRAPPED_ALIGN_LEFT;
    std::map<unsigned, Glyph> glyphs;

    // Pixels added on each side of a stroke: 2 at size 48, and at least 1, so bold still shows at
    // sizes below 24.
    int boldExtra() const { return style & TTF_STYLE_BOLD ? std::max(1, size / 24) : 0; }

    // Rasterises a glyph on first use and returns the cached one after that. The reference stays
    // valid while further glyphs are added, as map entries do not move, but not past a style
    // change.
    const Glyph& glyph(unsigned cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        // A character the font lacks gives index 0, the font's own "missing" glyph, which is then
        // drawn like any other.
        int index = stbtt_FindGlyphIndex(&file->info, static_cast<int>(cp));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&file->info, index, &adv, &lsb);
        int extra = boldExtra();
        g.advance = static_cast<int>(std::lround(adv * scale));
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&file->info, index, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0 && cp != ' ') {
            std::vector<unsigned char> plain(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_MakeGlyphBitmap(&file->info, plain.data(), w, h, w, scale, scale, index);
            // Bold grows every stroke outwards by `extra` pixels on each side,
            // as an emboldened outline does; the advance stays.
            g.w = w + 2 * extra;
            g.h = h + 2 * extra;
            g.xoff = x0 - extra;
            g.yoff = y0 - extra;
            g.coverage.assign(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h), 0);
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    unsigned char m = 0;
                    for (int dy = -extra; dy <= extra; ++dy)
                        for (int dx = -extra; dx <= extra; ++dx) {
                            // Maps the enlarged bitmap back to the plain one and takes the
                            // strongest coverage in the square around that point. With extra 1 a
                            // 5-pixel-wide glyph becomes 7 wide, and its column 0 looks at source
                            // columns -2 to 0, of which only 0 exists.
                            int sx = x - extra + dx, sy = y - extra + dy;
                            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                                m = std::max(m, plain[static_cast<std::size_t>(sy * w + sx)]);
                        }
                    g.coverage[static_cast<std::size_t>(y * g.w + x)] = m;
                }
        }
        return glyphs.emplace(cp, std::move(g)).first->second;
    }

    int kern(unsigned a, unsigned b) const {
        // Zero stands for "no previous character": nothing is kerned at the start of a line.
        if (!a) return 0;
        return static_cast<int>(std::lround(stbtt_GetCodepointKernAdvance(&file->info, static_cast<int>(a),
                                                                          static_cast<int>(b)) * scale));
    }

    // Measures the range [from, to) as one line, with kerning starting afresh at from.
    int width(const std::vector<unsigned>& cps, std::size_t from, std::size_t to) {
        int w = 0;
        unsigned prev = 0;
        for (std::size_t i = from; i < to; ++i) {
            w += kern(prev, cps[i]) + glyph(cps[i]).advance;
            prev = cps[i];
        }
        return w;
    }
};

namespace {

// 0x3000 is the full-width space of Chinese and Japanese text. A line break is not counted, as
// layoutLines splits on it first.
bool isSpace(unsigned cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Lines of code-point ranges [first, second), wrapped at `wrap` pixels (0: no wrap).
std::vector<std::pair<std::size_t, std::size_t>> layoutLines(TTF_Font* f, const std::vector<unsigned>& cps, int wrap) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    // The test includes the end position so that text ending in a line break gets a last empty
    // line: "a\n" gives [0, 1) and [2, 2).
    while (start <= cps.size()) {
        std::size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        // One paragraph: [start, end).
        std::size_t a = start;
        while (true) {
            if (wrap <= 0 || f->width(cps, a, end) <= wrap) {
                lines.emplace_back(a, end);
                break;
            }
            // The most characters that fit, at least one.
            std::size_t fit = a + 1, w = 0;
            unsigned prev = 0;
            for (std::size_t i = a; i < end; ++i) {
                w += static_cast<std::size_t>(f->kern(prev, cps[i]) + f->glyph(cps[i]).advance);
                prev = cps[i];
                // A first character wider than the wrap width still gets a line to itself, because
                // fit starts at a + 1; this also guarantees that the loop advances.
                if (static_cast<int>(w) > wrap) break;
                fit = i + 1;
            }
            std::size_t cut = fit;
            // Searches back from the last character that fits for a break beside a space. If "ab
            // c" fits out of "ab cd", fit is 4 and the search stops at 3, giving the lines "ab"
            // and "cd". With no space found, cut stays at fit and the line breaks between
            // characters.
            for (std::size_t i = fit; i > a + 1; --i)
                if (isSpace(cps[i - 1]) || (i < end && isSpace(cps[i]))) {
                    cut = isSpace(cps[i - 1]) ? i : i;
                    break;
                }
            // Spaces at the break belong to neither line: they are trimmed from this one, so that
            // centred and right-aligned lines sit true, and skipped before the next.
            std::size_t lineEnd = cut;
            while (lineEnd > a && isSpace(cps[lineEnd - 1])) --lineEnd;
            lines.emplace_back(a, lineEnd);
            a = cut;
            while (a < end && isSpace(cps[a])) ++a;
            // Only spaces were left, so the paragraph ends without an extra empty line.
            if (a >= end) break;
        }
        start = end + 1;
    }
    return lines;
}

std::vector<unsigned> codepoints(const char* text) {
    std::string s = text ? text : "";
    std::vector<unsigned> cps;
    for (std::size_t i = 0; i < s.size();) {
        unsigned cp = nextCodepoint(s, i);
        // Carriage returns are dropped, so "\r\n" breaks a line once and draws no glyph for the
        // other half.
        if (cp != '\r') cps.push_back(cp);
    }
    return cps;
}

}  // namespace

extern "C" {

int TTF_Init(void) {
    gInit = true;
    return 0;
}
int TTF_WasInit(void) { return gInit ? 1 : 0; }
void TTF_Quit(void) {
    gInit = false;
    gFiles.clear();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    auto f = loadFile(file ? file : "");
    if (!f) {
        SDL_SetError("cannot read the font %s", file ? file : "");
        return nullptr;
    }
    auto* font = new _TTF_Font();
    font->file = f;
    font->size = std::max(1, ptsize);
    font->scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(font->size));
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
    // The descent is negative in the font's units, so height subtracts it. An ascent of 18.2 and a
    // descent of -4.3 round up to 19 and -4, giving a height of 23.
    font->ascent = static_cast<int>(std::ceil(asc * font->scale));
    font->descent = static_cast<int>(std::ceil(desc * font->scale));
    font->height = font->ascent - font->descent;
    font->lineSkip = static_cast<int>(std::ceil((asc - desc + gap) * font->scale));
    return font;
}

void TTF_CloseFont(TTF_Font* f) { delete f; }

void TTF_SetFontStyle(TTF_Font* f, int style) {
    if (!f || f->style == style) return;
    f->style = style;
    f->glyphs.clear();
}

void TTF_SetFontWrappedAlign(TTF_Font* f, int align) {
    if (f) f->align = align;
}

int TTF_FontLineSkip(const TTF_Font* f) { return f ? f->lineSkip : 0; }

int TTF_SizeUTF8(TTF_Font* f, const char* text, int* w, int* h) {
    if (!f) return SDL_SetError("no font");
    auto cps = codepoints(text);
    // The text is measured as a single line without wrapping, and the height is that of one line
    // whatever the text holds.
    if (w) *w = f->width(cps, 0, cps.size());
    if (h) *h = f->height;
    return 0;
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* f, const char* text, SDL_Color fg, Uint32 wrapLength) {
    if (!f) {
        SDL_SetError("no font");
        return nullptr;
    }
    auto cps = codepoints(text);
    if (cps.empty()) {
        SDL_SetError("text has zero width");
        return nullptr;
    }
    // The cap keeps a huge wrap length from turning negative as an int, which layoutLines would
    // take as "no wrap". Zero passes through and does mean that.
    auto lines = layoutLines(f, cps, static_cast<int>(std::min<Uint32>(wrapLength, 1u << 20)));
    int widest = 0;
    std::vector<int> widths;
    for (auto& [a, b] : lines) {
        widths.push_back(f->width(cps, a, b));
        widest = std::max(widest, widths.back());
    }
    // Reached by text made only of line breaks, whose lines are all empty; a surface needs some
    // width.
    if (widest <= 0) {
        SDL_SetError("text has zero width");
        return nullptr;
    }
    // Every line but the last takes a full line skip: 3 lines with a skip of 26 and a height of 23
    // need 2 * 26 + 23 = 75 pixels.
    int height = (static_cast<int>(lines.size()) - 1) * f->lineSkip + f->height;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    // Rows are stepped by the surface's pitch, given in bytes, since a row may be padded beyond
    // its visible width.
    int stride = s->pitch / 4;
    Uint32 rgb = (static_cast<Uint32>(fg.r) << 16) | (static_cast<Uint32>(fg.g) << 8) | fg.b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < widest; ++x) px[y * stride + x] = rgb;  // colour everywhere, alpha 0
    for (std::size_t li = 0; li < lines.size(); ++li) {
        int pen = f->align == TTF_WRAPPED_ALIGN_RIGHT    ? widest - widths[li]
                  : f->align == TTF_WRAPPED_ALIGN_CENTER ? (widest - widths[li]) / 2
                                                         : 0;
        int baseline = static_cast<int>(li) * f->lineSkip + f->ascent;
        unsigned prev = 0;
        for (std::size_t i = lines[li].first; i < lines[li].second; ++i) {
            pen += f->kern(prev, cps[i]);
            prev = cps[i];
            const Glyph& g = f->glyph(cps[i]);
            for (int gy = 0; gy < g.h; ++gy) {
                int y = baseline + g.yoff + gy;
                // Bold edges and overhanging glyphs can reach past the surface; those pixels are
                // cut off here and in the x test below.
                if (y < 0 || y >= height) continue;
                for (int gx = 0; gx < g.w; ++gx) {
                    int x = pen + g.xoff + gx;
                    if (x < 0 || x >= widest) continue;
                    Uint32 cov = g.coverage[static_cast<std::size_t>(gy * g.w + gx)];
                    if (!cov) continue;
                    Uint32& p = px[y * stride + x];
                    // Coverage is scaled by the colour's own alpha: 128 at alpha 128 gives 64.
                    // Where neighbouring glyphs overlap the stronger value wins, so the faint edge
                    // of one cannot erase the stroke of another.
                    Uint32 a = std::max(p >> 24, cov * fg.a / 255);
                    p = (a << 24) | rgb;
                }
            }
            pen += g.advance;
        }
    }
    return s;
}

}  // extern "C"
