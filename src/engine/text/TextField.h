#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;
struct SDL_Color;

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
    std::string font = "sans";
    double size = 24;
    std::uint32_t color = 0x000000;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    // Wrapped lines of even length, without closing punctuation at a line's
    // start (balanceLines); otherwise each line takes as much as fits.
    bool balanced = false;
};

// Text in a box, wrapped to the box width. Rendered to a texture when drawn,
// at the resolution the display needs.
class TextField : public DisplayObject {
public:
    TextField(double w, double h, std::string text = "", TextFormat fmt = {});
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string t);
    const TextFormat& format() const { return _fmt; }
    void setFormat(const TextFormat& f);
    double fontSize() const { return _fmt.size; }
    void setFontSize(double s);
    void setColor(std::uint32_t c);
    void setBox(double w, double h);
    double boxWidth() const { return _w; }
    double boxHeight() const { return _h; }
    // The width of the text on one line, in design units (0 without a font).
    double textWidth() const;
    // The height of the text wrapped to the box's width, in design units
    // (0 without a font or text).
    double textHeight() const;
    void setBalanced(bool b);

    // The start of `text` that can show in a box of boxW x boxH pixels with
    // this font: wrapping only that keeps the cost bounded by the box.
    static std::string visiblePrefix(const std::string& text, double boxW, double boxH, double fontPx, int lineSkip);

    bool setProperty(const std::string& n, double v) override;
    void render(RenderContext& ctx, const Matrix& m, double alpha) override;
    void dispose() override;

protected:
    Rect localBounds() override { return {0, 0, _w, _h}; }

private:
    void invalidate();
    // The part of the text a box of boxW x boxH pixels can show, wrapped as
    // the format asks, drawn with `font` (its size is fontPx). Null on failure.
    SDL_Surface* renderText(TTF_Font* font, double fontPx, double boxW, double boxH, SDL_Color color) const;
    std::string _text;
    TextFormat _fmt;
    double _w, _h;
    std::shared_ptr<TextureSource> _cache;
    double _cacheScale = 0;
    int _cacheW = 0, _cacheH = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
