#pragma once
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens the interface font (a CJK-capable face found through fontconfig) at
// the pixel sizes asked for, and keeps them open.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // Null when no usable font was found (logged once).
    TTF_Font* font(int pixelSize, bool bold);
    const std::string& fontPath();
    void closeAll();

private:
    std::string _path;
    bool _searched = false, _ready = false;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
};

}  // namespace engine
