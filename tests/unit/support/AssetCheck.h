#pragma once
// Cross-checks between the game's code and its data: the linkage names,
// instance names, frame labels and frame numbers that the sources ask for
// against the loaded bundles, and the level tables against the sound files.
// The sources are read by a regex scan; AssetCheckTest.cpp lists its limits.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"

namespace mipo::assetcheck {

// One thing a source file asks of the data.
struct Ask {
    enum Kind { Linkage, Instance, Label, Frame, Effect, DataFile };
    Kind kind = Linkage;
    std::string name;                          // linkage (prefix rule applied), instance name, label or data path
    std::optional<engine::SymbolKind> symbol;  // Linkage: the kind the call creates; none: any kind
    std::string bundle;                        // Linkage: the one bundle that answers; "": the file's bundles
    std::string via;                           // Label, Frame: the variable that holds the clip
    int number = 0;                            // Frame: frame counted from 1; Effect: sound id
    int line = 0;
    std::string call;                          // the call that asked, for the message
};

// Where a variable's object came from: an instance-name lookup or a creation by linkage.
struct Origin {
    bool instance = false;
    std::string name;
};

struct SourceScan {
    std::string file;      // as given to scanSource
    std::string levelTag;  // set for level scenes (src/game/level/GameScene*.cpp)
    std::set<std::string> bundles;    // bundles the file names
    std::set<std::string> codeNames;  // instance names the code gives objects itself (setName)
    std::map<std::string, std::vector<Origin>> vars;
    bool listsTables = false;            // the level loads tips.xml and sound.xml
    std::vector<std::string> ownSounds;  // effect sounds the level loads
    std::vector<Ask> asks;
};

// Blanks out comments, keeping string literals and line breaks.
std::string stripComments(const std::string& src);
// A name without "_" gets prefix in front; others stay as they are.
std::string applyPrefix(const std::string& prefix, const std::string& name);
// `file` is the path relative to the source root; it decides the level tag.
SourceScan scanSource(const std::string& file, const std::string& text);

struct ClipInfo {
    std::set<std::string> labels;
    int frames = 0;
};

// The art of one loaded bundle as the code can address it.
struct ArtIndex {
    engine::BundlePtr bundle;
    std::set<std::string> names;                          // instance names anywhere in its symbols
    std::map<std::string, std::vector<ClipInfo>> clipsNamed;  // instance name → the clips that carry it
    std::map<std::string, ClipInfo> clips;                // linkage → its timeline
    std::set<std::string> labels;
    int maxFrames = 0;
};
// Creates every symbol of the bundle once to read its parts.
ArtIndex indexBundle(const engine::BundlePtr& bundle);

struct Miss {
    std::string key;     // stable: what is missing, without line numbers (the allow-list matches it)
    std::string detail;  // where and what was searched
};

// Bundles that answer a file when a call names none: a level's own bundle
// and then the shared ones; a screen the bundles it names; else the shared ones.
std::vector<std::string> candidateBundles(const SourceScan& scan, const std::vector<std::string>& shared);

// Linkage, instance name, label and frame asks of one file against the art.
std::vector<Miss> checkArt(const SourceScan& scan, const std::map<std::string, ArtIndex>& art,
                           const std::vector<std::string>& shared);

// The tables of level `tag` in the data folder: every sound of sound.xml
// present (and loaded by the level when its source is known), the ids the
// code plays present, tips1..tips3 in tips.xml, the data files the level
// source names present. `scan` may be null (tables without code).
std::vector<Miss> checkLevelData(const std::filesystem::path& dataDir, const std::string& tag, const SourceScan* scan);

}  // namespace mipo::assetcheck
