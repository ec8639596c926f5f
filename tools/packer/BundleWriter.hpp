#pragma once

// Writes the runtime files of a bundle: the atlas description (.xml) and the
// movie description (.bytes), as docs/bundle-format.md defines them.

#include "AtlasPacker.hpp"
#include "BundleSource.hpp"
#include "TimelineBaker.hpp"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace mipo::packer {

// A rasterised image piece as the writer needs it.
struct PieceInfo {
    double width = 0;  // design units
    double height = 0;
    double pivotX = 0;
    double pivotY = 0;
    double resolution = 1; // textures drawn below the bundle's scale
};

class BundleWriter {
public:
    static std::string atlasXml(const std::string& imagePath, double scale, const std::vector<AtlasItem>& regions);
    static std::string movieDescription(const BundleSource& bundle, const std::map<std::string, PieceInfo>& pieces);

    // The runtime form of one symbol (a movie clip is baked here).
    static nlohmann::ordered_json symbolJson(const Symbol& symbol, const std::map<std::string, PieceInfo>& pieces);
    // `pieces` gives the resolution of "texture" children, whose scale the
    // writer raises so that they keep their size in design units.
    static nlohmann::ordered_json childJson(const Child& child, bool withTransform,
        const std::map<std::string, PieceInfo>& pieces = {});
};

} // namespace mipo::packer
