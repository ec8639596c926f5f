#pragma once

// The art source of one bundle: the pieces and compositions that
// art/<Bundle>/bundle.json describes, read and checked. The format is
// written up in docs/art-sources.md.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace mipo::packer {

// Bad input: the message names the file and the piece.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Placement of a child. Rotation is in degrees here; the writer turns it
// into radians for the runtime.
struct Transform {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;

    bool operator==(const Transform&) const = default;
};

// One child of a composition or one element of a movie clip. `body` holds
// the runtime form without the transform fields ("symbol"/"text"/"quad",
// "name", "visible", "touchable", "pivotX", "pivotY").
struct Child {
    nlohmann::ordered_json body;
    Transform transform;
    std::string symbol;  // the referenced symbol, empty for text and quads
    std::string texture; // the referenced atlas piece of a "texture" child
};

enum class Tween { None, Linear, EaseIn, EaseOut, EaseInOut, EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInSine, EaseOutSine, EaseInOutSine, EaseInBack, EaseOutBack, EaseOutBounce };

// Eased progress for t in [0, 1].
double applyTween(Tween tween, double t);
std::optional<Tween> tweenFromName(const std::string& name);

struct Keyframe {
    int frame = 0;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    Tween tween = Tween::None;
    std::optional<Child> child; // swaps the layer's element from this key on
    bool empty = false;          // nothing on the layer from this key on
};

struct Layer {
    std::string name;
    std::optional<Child> child;
    std::vector<Keyframe> keys;
    std::optional<int> until; // last frame the layer shows; default the clip's last
};

struct MovieClipSource {
    std::optional<int> frameCount;
    std::optional<bool> loop;                        // absent: the runtime default (loops)
    std::vector<std::pair<std::string, int>> labels; // sorted by frame
    std::vector<Layer> layers;                       // first layer is drawn first
};

// Texture: an atlas piece without a symbol of its own, placed by "texture"
// children; it may be rasterised below the bundle's scale.
enum class SymbolKind { Image, NineSlice, Sprite, Button, MovieClip, Texture };

// Given: pivot in design units from the image's top left; Anchor: a point of
// the SVG document (pivotX/pivotY hold it) that becomes the pivot.
enum class PivotMode { Given, Center, Origin, Anchor };

struct ImageSource {
    std::filesystem::path base;   // folder that `svg` lies in (the bundle's or a library's)
    std::string svg;              // file inside that folder
    std::string id;               // element id inside the file; empty: the whole document
    std::optional<Rect> bounds;   // area to rasterise, in document units
    PivotMode pivotMode = PivotMode::Given;
    double pivotX = 0;
    double pivotY = 0;
    std::optional<Rect> grid;     // nine-slice centre, in design units of the region
    std::optional<double> width;  // nine-slice initial size
    std::optional<double> height;
    double resolution = 1;        // Texture: fraction of the bundle's scale to rasterise at
};

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Image;
    ImageSource image;            // Image, NineSlice
    std::vector<Child> children;  // Sprite, Button
    MovieClipSource clip;         // MovieClip
};

struct BundleSource {
    std::string name;
    std::filesystem::path folder;
    std::filesystem::path descriptionFile;
    double scale = 2;
    int padding = 2;
    int maxSize = 4096;
    std::map<std::string, Symbol> symbols; // sorted by name: output order

    // Reads <folder>/bundle.json; throws PackError.
    static BundleSource load(const std::filesystem::path& folder);
    // Parses a description given as text; `where` names it in messages.
    // Libraries named by "include" are read from <folder>/../<from>/library.json.
    static BundleSource parse(const std::string& text, const std::string& where, const std::filesystem::path& folder);
    // Reads a shared library of pieces (<folder>/library.json): the same
    // symbols, never packed on its own and without includes.
    static BundleSource loadLibrary(const std::filesystem::path& folder);
};

// '*' matches any run of characters.
bool globMatch(const std::string& pattern, const std::string& name);

SymbolKind kindFromName(const std::string& name, bool& known);
const char* kindName(SymbolKind kind);

} // namespace mipo::packer
