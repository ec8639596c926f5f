#pragma once

// Places the rasterised pieces in one texture with stb_rect_pack.

#include <string>
#include <vector>

namespace mipo::packer {

struct AtlasItem {
    std::string name;
    int width = 0;  // pixels, without padding
    int height = 0;
    int x = 0;      // filled in: top left of the region itself
    int y = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<AtlasItem> items; // in the order given
};

class AtlasPacker {
public:
    // Each region gets `padding` pixels on every side, which the rasteriser
    // fills by extruding the region's edge. Tries power-of-two textures from
    // the smallest area up to maxSize x maxSize; throws PackError when the
    // pieces do not fit.
    static AtlasLayout pack(const std::vector<AtlasItem>& items, int padding, int maxSize);
};

} // namespace mipo::packer
