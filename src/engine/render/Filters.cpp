/*
 * Keeps the filter of each display object in a side table and draws objects through their filters.
 * FragmentFilter::render() sizes an off-screen texture, draws the object into it, lets the
 * subclass change the pixels in apply(), and puts the result back at the same screen position.
 */
#include "engine/render/Filters.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/display/DisplayObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
struct Entry {
    std::weak_ptr<const DisplayObject> object;
    std::shared_ptr<FragmentFilter> filter;
};
// Keyed by address; the weak reference tells a live object from a new one
// that took the address of a destroyed one.
std::unordered_map<const DisplayObject*, Entry>& registry() {
    static std::unordered_map<const DisplayObject*, Entry> r;
    return r;
}
}  // namespace

void setFilter(DisplayObject& obj, std::shared_ptr<FragmentFilter> filter) {
    auto& r = registry();
    if (!filter) {
        r.erase(&obj);
    } else {
        r[&obj] = {obj.weak_from_this(), std::move(filter)};
    }
    DisplayObject::setRenderDirty(true);
}

std::shared_ptr<FragmentFilter> filterOf(const DisplayObject& obj) {
    auto& r = registry();
    if (r.empty()) return nullptr;
    auto it = r.find(&obj);
    if (it == r.end()) return nullptr;
    auto live = it->second.object.lock();
    // An expired reference locks to null, which also differs from the address, so the stale entry
    // is removed on lookup.
    if (live.get() != &obj) {
        r.erase(it);
        return nullptr;
    }
    return it->second.filter;
}

int filterCount() {
    auto& r = registry();
    // Destroying an object does not remove its entry, so dead ones are purged before counting.
    std::erase_if(r, [](const auto& kv) { return kv.second.object.expired(); });
    return static_cast<int>(r.size());
}

void FragmentFilter::render(DisplayObject& obj, RenderContext& ctx, const Matrix& m, double alpha) {
    if (_disposed || !ctx.renderer()) {
        obj.render(ctx, m, alpha);
        return;
    }
    // The square root of the area factor: a uniform scale of 2 has determinant 4 and gives 2, and
    // rotation does not change it.
    double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (scale <= 0) return;
    Rect px = m.transformRect(obj.boundsIn(&obj));
    int pad = margin(scale);
    // The extra pixel covers a fractional origin: without padding, x 10.9 and width 5.2 end at
    // 16.1, while 10 + 6 would stop at 16.
    Rect area{std::floor(px.x) - pad, std::floor(px.y) - pad, std::ceil(px.width) + 2.0 * pad + 1,
              std::ceil(px.height) + 2.0 * pad + 1};
    if (area.width <= 0 || area.height <= 0 || area.width * area.height > 4096.0 * 4096.0) {
        obj.render(ctx, m, alpha);
        return;
    }
    // Sends what was drawn earlier before the off-screen work begins, so the order on screen is
    // kept.
    ctx.flush();
    RenderTexture rt(ctx.renderer(), area.width, area.height, 1);
    rt.clear();
    // Moves the area's corner to the texture's origin. The object is drawn at full alpha; the real
    // alpha is applied once, to the finished picture.
    rt.draw(obj, m.then(Matrix{1, 0, 0, 1, -area.x, -area.y}), 1);
    apply(rt, scale);
    const Texture& tex = *rt.texture();
    Color c = Color::fromRgb(0xffffff, alpha);
    ctx.drawQuad(Matrix{1, 0, 0, 1, area.x, area.y}, tex.drawRect(), tex.source().get(), tex.region(), c);
    // The texture dies with rt: draw it now.
    ctx.flush();
}

void ColorMatrixFilter::apply(RenderTexture& rt, double) {
    if (_brightness == 0) return;
    // A brightness of 0.5 adds 128, so a channel of 200 is held at 255 and one of 50 becomes 178.
    int add = static_cast<int>(std::lround(_brightness * 255));
    rt.transformPixels([add](std::vector<std::uint32_t>& px, int, int) {
        for (auto& p : px) {
            std::uint32_t a = p >> 24;
            if (a == 0) continue;
            std::uint32_t out = a << 24;
            for (int shift : {16, 8, 0}) {
                int v = std::clamp(static_cast<int>((p >> shift) & 0xff) + add, 0, 255);
                out |= static_cast<std::uint32_t>(v) << shift;
            }
            p = out;
        }
    });
}

int BlurFilter::radius(double scale) const {
    // The larger strength serves both axes: strength 1 at scale 1.5 gives 3 pixels, and the result
    // is at least 1.
    return std::max(1, static_cast<int>(std::lround(2 * std::max(_blurX, _blurY) * scale)));
}

void BlurFilter::apply(RenderTexture& rt, double scale) { rt.blur(radius(scale)); }

}  // namespace engine
