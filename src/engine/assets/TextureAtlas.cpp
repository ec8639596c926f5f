#include "engine/assets/TextureAtlas.h"

#include <pugixml.hpp>

namespace engine {

bool TextureAtlas::parse(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error) {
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
    if (_scale <= 0) _scale = 1;
    for (auto st : atlas.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        Rect region{st.attribute("x").as_double(), st.attribute("y").as_double(), st.attribute("width").as_double(),
                    st.attribute("height").as_double()};
        if (name.empty() || region.width <= 0 || region.height <= 0) continue;
        if (source && (region.right() > source->width() || region.bottom() > source->height())) {
            error = "atlas region " + name + " lies outside the texture";
            return false;
        }
        Rect frame{st.attribute("frameX").as_double(), st.attribute("frameY").as_double(),
                   st.attribute("frameWidth").as_double(), st.attribute("frameHeight").as_double()};
        _textures[name] = std::make_shared<Texture>(source, region, _scale, frame);
    }
    return true;
}

TexturePtr TextureAtlas::texture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

}  // namespace engine
