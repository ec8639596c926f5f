/*
 * Finds one font path on first use and keeps an open face for each pair of pixel size and bold
 * flag. font() goes through fontPath(), which runs the search and starts SDL_ttf, then checks
 * _ready before it looks in the cache. The cache owns the handles: callers must not close them or
 * use them after closeAll().
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string findFont() {
    if (const char* env = SDL_getenv("MIPO_FONT")) return env;
    std::string path;
    if (!FcInit()) return path;
    // A face that covers the interface's Chinese texts.
    for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "sans-serif:lang=zh-cn"}) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcChar8* file = nullptr;
        FcCharSet* cs = nullptr;
        bool hasCjk = false;
        // FcFontMatch returns the closest face even when the family is not installed, so the
        // character set decides.
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch)
            hasCjk = FcCharSetHasChar(cs, 0x52a0);  // 加
        // `file` points into `match`, so the path is copied before the pattern is destroyed.
        if (match && hasCjk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
        if (!path.empty()) break;
    }
    return path;
}
}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { closeAll(); }

void FontLibrary::closeAll() {
    // Once SDL_ttf has shut down, the handles can no longer be closed, only forgotten.
    if (TTF_WasInit())
        for (auto& [k, f] : _fonts) TTF_CloseFont(f);
    _fonts.clear();
}

const std::string& FontLibrary::fontPath() {
    if (!_searched) {
        // Set before the search, so a failed one is not repeated on later calls.
        _searched = true;
        _path = findFont();
        if (_path.empty()) logLine("字体: no font with Chinese glyphs found (install fonts-wqy-microhei); texts are not drawn");
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logLine(std::string("字体: TTF_Init failed: ") + TTF_GetError());
            _path.clear();
        }
        _ready = !_path.empty();
    }
    return _path;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    fontPath();
    if (!_ready) return nullptr;
    // Clamped before the key is built: 0 shares the entry of 1, 600 that of 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(_path.c_str(), pixelSize);
    if (!f) {
        logLine("字体: cannot open " + _path + ": " + TTF_GetError());
        _ready = false;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    _fonts[key] = f;
    return f;
}

}  // namespace engine
