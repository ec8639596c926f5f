/*
 * Lays out pieces in one power-of-two texture by trying candidate sizes in order of area and
 * keeping the first one into which stb_rect_pack fits all of them. The pieces are checked against
 * the size limit first, so one that could not fit even alone is reported by name. Padding widens a
 * piece only while it is being packed; the positions written back point past it, at the piece's
 * own pixels.
 */
#include "AtlasPacker.hpp"

#include "BundleSource.hpp"

#include <algorithm>
#include <tuple>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace mipo::packer {

AtlasLayout AtlasPacker::pack(const std::vector<AtlasItem>& items, int padding, int maxSize)
{
    AtlasLayout layout;
    layout.items = items;
    // With nothing to place the result is still a usable texture size, the smallest one tried
    // below.
    if (items.empty()) {
        layout.width = layout.height = 16;
        return layout;
    }

    long long area = 0;
    for (const AtlasItem& it : items) {
        int w = it.width + 2 * padding, h = it.height + 2 * padding;
        if (it.width <= 0 || it.height <= 0)
            throw PackError(it.name + ": has no pixels");
        if (w > maxSize || h > maxSize)
            throw PackError(it.name + ": " + std::to_string(it.width) + " x " + std::to_string(it.height) +
                            " pixels with padding does not fit in a texture of " + std::to_string(maxSize) + " x " +
                            std::to_string(maxSize));
        area += static_cast<long long>(w) * h;
    }

    // Candidate sizes: smallest area first, then the squarer, then the wider.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSize; w *= 2)
        for (int h = 16; h <= maxSize; h *= 2)
            sizes.emplace_back(w, h);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        auto key = [](const auto& s) {
            long long area = static_cast<long long>(s.first) * s.second;
            // At area 1024 this gives 32 x 32, then 64 x 16, then 16 x 64; the negated width puts
            // the wider one first.
            return std::make_tuple(area, std::max(s.first, s.second), -s.first);
        };
        return key(a) < key(b);
    });

    for (const auto& [w, h] : sizes) {
        // The summed area is a lower bound, so a smaller texture need not be tried.
        if (static_cast<long long>(w) * h < area)
            continue;
        // One node per pixel of width lets stb_rect_pack place pieces without rounding their
        // widths up.
        std::vector<stbrp_node> nodes(w);
        stbrp_context ctx;
        stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = items[i].width + 2 * padding;
            rects[i].h = items[i].height + 2 * padding;
        }
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())))
            continue;
        layout.width = w;
        layout.height = h;
        for (const stbrp_rect& r : rects) {
            // The id leads back to the item's index. With padding 2, a rectangle packed at (0, 0)
            // puts its item at (2, 2).
            layout.items[r.id].x = r.x + padding;
            layout.items[r.id].y = r.y + padding;
        }
        return layout;
    }
    throw PackError("the pieces (" + std::to_string(items.size()) + ", " + std::to_string(area) +
                    " pixels with padding) do not fit in one texture of " + std::to_string(maxSize) + " x " +
                    std::to_string(maxSize) + ": lower the bundle's scale or split the bundle");
}

} // namespace mipo::packer
