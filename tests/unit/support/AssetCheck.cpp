// The level tables against the data folder.
#include "AssetCheck.h"

#include <algorithm>
#include <pugixml.hpp>
#include <regex>
#include <set>

namespace mipo::assetcheck {

// Problems are gathered rather than stopping at the first, in the order sounds, tips, listed
// files. One broken table does not keep the others from being checked.
std::vector<Miss> checkLevelData(const std::filesystem::path& dataDir, const std::string& tag,
                                 const std::vector<std::string>* assets) {
    namespace fs = std::filesystem;
    std::vector<Miss> misses;
    auto miss = [&](const std::string& key, const std::string& detail) { misses.push_back({tag + ": " + key, detail}); };
    const fs::path dir = dataDir / tag;
    // Answers false for every path when there is no asset list.
    auto lists = [&](const std::string& path) {
        return assets && std::find(assets->begin(), assets->end(), path) != assets->end();
    };
    // One sign of either table, listed or on disk, makes both required. A level with neither is
    // taken to have no tables and yields no miss for them.
    bool tables = lists(tag + "/sound.xml") || lists(tag + "/tips.xml") || fs::exists(dir / "sound.xml") ||
                  fs::exists(dir / "tips.xml");

    std::set<int> ids;
    if (tables) {
        pugi::xml_document sound;
        if (!fs::exists(dir / "sound.xml")) {
            miss("sound.xml missing", (dir / "sound.xml").string() + " does not exist");
        } else if (auto r = sound.load_file((dir / "sound.xml").c_str()); !r) {
            miss("sound.xml unreadable", (dir / "sound.xml").string() + ": " + r.description());
        } else {
            // Leading zeros are dropped, so "common/07" gives 7, while "common/0" still captures a
            // 0 that the range check refuses.
            static const std::regex common(R"(^common/0*([0-9]+)$)");
            for (auto item : sound.child("sound").children("item")) {
                std::string id = item.attribute("id").value(), key = item.attribute("sound").value();
                std::string at = "sound.xml item id=\"" + id + "\" sound=\"" + key + "\"";
                int n = 0;
                try {
                    std::size_t used = 0;
                    n = std::stoi(id, &used);
                    // stoi stops at the first character that does not fit: "12a" reads as 12 with
                    // used at 2, not 3. Throwing here sends that case down the same path as text
                    // with no number or one too large for an int.
                    if (used != id.size()) throw std::invalid_argument(id);
                } catch (const std::exception&) {
                    miss("sound id " + id, at + ": the id is not an integer");
                    continue;
                }
                // Repeats are compared as numbers, so "1" and "01" clash. The repeated item's
                // sound is still checked below.
                if (!ids.insert(n).second) miss("sound id " + id + " twice", at + ": a second item with this id is never played");
                std::smatch m;
                if (key.empty()) {
                    miss("sound id " + id + " empty", at + ": no sound");
                } else if (key.find('/') != std::string::npos) {
                    // A key with a slash that does not match becomes 0 and falls out of the range.
                    // File numbers start at 0: common/1 is common_sound_0.mp3 and common/41 is
                    // common_sound_40.mp3.
                    int c = std::regex_match(key, m, common) ? std::stoi(m[1]) : 0;
                    fs::path f = dataDir / "CommonSound" / ("common_sound_" + std::to_string(c - 1) + ".mp3");
                    if (c < 1 || c > 41) miss("sound " + key, at + ": not \"common/N\" with N from 1 to 41");
                    else if (!fs::exists(f)) miss("sound " + key, at + ": " + f.string() + " does not exist");
                } else {
                    fs::path f = dir / "sound" / (key + ".mp3");
                    if (!fs::exists(f)) miss("sound " + key, at + ": " + f.string() + " does not exist");
                    // Independent of the check above, so a sound that is neither on disk nor
                    // listed gives two misses.
                    if (assets && !lists(tag + "/sound/" + key + ".mp3"))
                        miss("sound " + key + " not loaded", at + ": the level does not list this sound, so it is never loaded");
                }
            }
        }
        pugi::xml_document tips;
        if (!fs::exists(dir / "tips.xml")) {
            miss("tips.xml missing", (dir / "tips.xml").string() + " does not exist");
        } else if (auto r = tips.load_file((dir / "tips.xml").c_str()); !r) {
            miss("tips.xml unreadable", (dir / "tips.xml").string() + ": " + r.description());
        } else {
            for (const char* want : {"tips1", "tips2", "tips3"}) {
                auto item = tips.child("tips").find_child_by_attribute("item", "id", want);
                if (!item) miss(std::string("tips ") + want, std::string("tips.xml has no item id=\"") + want + "\"");
                else if (std::string(item.attribute("message").value()).empty())
                    miss(std::string("tips ") + want + " empty", std::string("tips.xml item ") + want + " has no message");
            }
        }
    }
    if (!assets) return misses;
    for (std::string p : *assets) {
        std::string listed = p;
        // An .atf that is not on disk may be stood in for by a .png of the same name: "a/b.atf"
        // keeps "a/b." and gains "png". The size test comes first, so the subtraction cannot wrap.
        // The miss still names the listed path.
        if (p.size() > 4 && p.compare(p.size() - 4, 4, ".atf") == 0 && !fs::exists(dataDir / p))
            p = p.substr(0, p.size() - 3) + "png";
        if (!fs::exists(dataDir / p)) miss("file " + listed, "the level lists " + listed + ", which the data folder does not hold");
    }
    return misses;
}

}  // namespace mipo::assetcheck
