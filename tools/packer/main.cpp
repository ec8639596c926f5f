// mipo-packer: builds the game's art from SVG sources.
//
//   mipo-packer <bundle-folder> <output-folder>
//   mipo-packer --images <folder-with-images.json> <data-folder>
//   mipo-packer --image <in.svg> <out.png> [--width W] [--height H] [--set KEY=VALUE]...

#include "BundleSource.hpp"
#include "Packer.hpp"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Returns the exit code for a bad command line, so callers can write return usage().
int usage()
{
    std::cerr << "usage: mipo-packer <bundle-folder> <output-folder>\n"
                 "       mipo-packer --images <folder-with-images.json> <data-folder>\n"
                 "       mipo-packer --image <in.svg> <out.png> [--width W] [--height H] [--set KEY=VALUE]...\n";
    return 2;
}

// Accepts a whole decimal number only: "12px", an empty text and "0" all fail. out may already be
// overwritten when the range check fails, as with 20000, so it must not be used after a false
// result.
bool parseSize(const char* text, int& out)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out > 0 && out <= 16384;
}

} // namespace

// Exit codes are 0 for success, 1 when packing throws and 2 for a bad command line.
int main(int argc, char** argv)
{
    using namespace mipo::packer;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "--image") {
            if (args.size() < 3)
                return usage();
            // Zero stands for a size not given on the command line; parseSize never accepts it
            // from the user.
            int width = 0, height = 0;
            std::vector<std::pair<std::string, std::string>> vars;
            // The first three arguments are the mode, the input and the output, so options begin
            // at index 3.
            for (size_t i = 3; i < args.size(); ++i) {
                const std::string& a = args[i];
                // An option that comes last without its value fails this test and is reported as
                // unknown below.
                if ((a == "--width" || a == "--height") && i + 1 < args.size()) {
                    int& target = a == "--width" ? width : height;
                    if (!parseSize(args[i + 1].c_str(), target)) {
                        std::cerr << "mipo-packer: " << a << " needs a size of 1..16384 pixels, not '" << args[i + 1] << "'\n";
                        return 2;
                    }
                    ++i;
                } else if (a == "--set" && i + 1 < args.size()) {
                    const std::string& kv = args[++i];
                    // Only the first '=' separates, so A=b=c gives key A and value b=c. An empty
                    // value is accepted, an empty key is not.
                    size_t eq = kv.find('=');
                    if (eq == std::string::npos || eq == 0) {
                        std::cerr << "mipo-packer: --set needs KEY=VALUE, not '" << kv << "'\n";
                        return 2;
                    }
                    vars.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
                } else {
                    std::cerr << "mipo-packer: unknown option '" << a << "'\n";
                    return usage();
                }
            }
            Packer::packImage(args[1], args[2], width, height, vars);
            return 0;
        }
        if (!args.empty() && args[0] == "--images") {
            if (args.size() != 3)
                return usage();
            Packer::packImages(args[1], args[2], std::cout);
            return 0;
        }
        // The size test comes first because args[0] must exist. The dash test stops a mistyped
        // option from being taken for a folder name.
        if (args.size() != 2 || args[0].rfind("-", 0) == 0)
            return usage();
        Packer::packBundle(args[0], args[1], std::cout);
        return 0;
    } catch (const PackError& e) {
        std::cerr << "mipo-packer: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Catches what is not a PackError, such as standard library failures, so that these also
        // end with a message and code 1.
        std::cerr << "mipo-packer: " << e.what() << "\n";
        return 1;
    }
}
