#pragma once

// The packer's two jobs: a bundle folder to <Bundle>.{png,xml,bytes}, and one
// SVG to a loose PNG.

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mipo::packer {

class Packer {
public:
    // Packs <folder>/bundle.json into <outDir>/<Bundle>.png, .xml and .bytes.
    // The three files are replaced only when the whole bundle packed.
    // Throws PackError.
    static void packBundle(const std::filesystem::path& folder, const std::filesystem::path& outDir, std::ostream& log);

    // Draws one SVG into a PNG of width x height pixels (aspect kept, centred).
    // A size of 0 takes the document's size, or follows the other side's
    // aspect. `vars` replace {{KEY}} placeholders in the SVG text first.
    // Draws every picture that <folder>/images.json lists into the file it
    // names under dataDir. Throws PackError; pictures drawn before a failure stay.
    static void packImages(const std::filesystem::path& folder, const std::filesystem::path& dataDir, std::ostream& log);

    static void packImage(const std::filesystem::path& svg, const std::filesystem::path& png, int width, int height,
        const std::vector<std::pair<std::string, std::string>>& vars);
};

} // namespace mipo::packer
