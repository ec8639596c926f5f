#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.h"
#include "engine/display/MovieClip.h"

namespace engine {

class JsonFields;

enum class SymbolKind { Image, NineSlice, Sprite, Button, MovieClip };

// Art of one exported bundle, created by linkage name. The movie
// description format is documented in docs/bundle-format.md.
class Bundle {
public:
    explicit Bundle(std::string name, double fps = 60) : _name(std::move(name)), _fps(fps) {}

    const std::string& name() const { return _name; }
    // Each answers false and names the fault in error; what was read stays.
    bool setAtlas(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error);
    bool setDescription(const std::string& json, std::string& error);
    // A loose picture offered as an image under its name.
    void addImage(const std::string& name, TexturePtr tex);

    bool has(const std::string& linkage) const;
    bool has(const std::string& linkage, SymbolKind kind) const;
    std::vector<std::string> linkages() const;

    // Null when the bundle holds no such symbol.
    DisplayObjectPtr create(const std::string& linkage) const;
    MovieClipPtr createMovieClip(const std::string& linkage) const;
    TexturePtr texture(const std::string& name) const;

    std::size_t textureSourceCount() const;

private:
    struct Symbol {
        SymbolKind kind;
        nlohmann::json desc;
        std::shared_ptr<Timeline> timeline;  // movie clips
    };
    DisplayObjectPtr createChild(const JsonFields& f, const nlohmann::json& child, int depth) const;
    DisplayObjectPtr createSymbol(const std::string& linkage, int depth) const;
    void fillChildren(const JsonFields& f, Container& c, const nlohmann::json& children, int depth) const;
    std::shared_ptr<Timeline> readTimeline(const JsonFields& f, const std::string& linkage,
                                           const nlohmann::json& d) const;
    // One creation builds at most a fixed number of objects (symbols that
    // each hold the next one twice would otherwise build billions).
    bool spend(const std::string& linkage) const;
    mutable std::size_t _budget = 0;
    mutable bool _budgetReported = false;

    std::string _name;
    double _fps;
    TextureAtlas _atlas;
    std::map<std::string, TexturePtr> _images;
    std::map<std::string, Symbol> _symbols;
};

using BundlePtr = std::shared_ptr<Bundle>;

}  // namespace engine
