#pragma once
#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Regions of one atlas texture by name, read from the atlas description.
class TextureAtlas {
public:
    // Answers false (and leaves the atlas empty) when the xml is malformed.
    // A region with a field that is not a finite number in range is left
    // out with a log line naming `file`, the region and the field.
    bool parse(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error,
               const std::string& file = "atlas");
    TexturePtr texture(const std::string& name) const;
    const std::map<std::string, TexturePtr>& textures() const { return _textures; }
    double scale() const { return _scale; }

private:
    std::map<std::string, TexturePtr> _textures;
    double _scale = 1;
};

}  // namespace engine
