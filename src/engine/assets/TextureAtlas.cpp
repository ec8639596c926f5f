/*
 * Reads an atlas description and keeps a Texture for each named region, all cut from one shared
 * source. Faults are handled at two levels: an unreadable document or a region outside the source
 * ends parse with an error, while a region with a bad field is left out and reading goes on.
 * Regions stored before such an error remain available through texture, which answers null for an
 * unknown name.
 */
#include "engine/assets/TextureAtlas.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace engine {

bool TextureAtlas::parse(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error,
                         const std::string& file) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = std::string("atlas xml: ") + res.description();
        return false;
    }
    auto atlas = doc.child("TextureAtlas");
    if (!atlas) {
        error = "atlas xml: no TextureAtlas element";
        return false;
    }
    _scale = atlas.attribute("scale").as_double(1);
    // Between a hundredth and a hundred: a smaller scale makes every region
    // of the atlas millions of units wide.
    if (!std::isfinite(_scale) || _scale < 0.01 || _scale > 100) {
        logLine(file + ": TextureAtlas field \"scale\" is out of range; 1 is used");
        _scale = 1;
    }
    constexpr double LIMIT = 1e6;
    for (auto st : atlas.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        bool ok = true;
        // Clears ok at the first bad field and then stays quiet, so a region logs one line at
        // most. A missing attribute reads as 0, which passes, so the frame fields are optional.
        auto field = [&](const char* key, double lo) {
            double v = st.attribute(key).as_double();
            if (ok && (!std::isfinite(v) || v < lo || v > LIMIT)) {
                logLine(file + ": SubTexture \"" + name + "\" field \"" + key + "\" is not a number in range (" +
                        st.attribute(key).as_string() + "); the region is left out");
                ok = false;
            }
            return v;
        };
        // Braces evaluate their entries from left to right, so the field logged is the first bad
        // one in this order.
        Rect region{field("x", 0), field("y", 0), field("width", 0), field("height", 0)};
        Rect frame{field("frameX", -LIMIT), field("frameY", -LIMIT), field("frameWidth", 0), field("frameHeight", 0)};
        // A missing width or height has read as 0 and is dropped here without a log line.
        if (!ok || name.empty() || region.width <= 0 || region.height <= 0) continue;
        // Without a source there are no bounds to compare with, so the region is accepted as
        // written.
        if (source && (region.right() > source->width() || region.bottom() > source->height())) {
            error = "atlas region " + name + " lies outside the texture";
            return false;
        }
        // A repeated name replaces the earlier region.
        _textures[name] = std::make_shared<Texture>(source, region, _scale, frame);
    }
    return true;
}

TexturePtr TextureAtlas::texture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

}  // namespace engine
