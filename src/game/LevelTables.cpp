/*
 * Reads rows from a level's parsed sound and hint documents without keeping any state. Lookups
 * walk the items in document order and stop at the first match, so a duplicate id further down has
 * no effect. A null document is accepted throughout and gives an empty result, false or a fixed
 * text.
 */
#include "game/LevelTables.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace mipo::tables {

std::string commonSoundName(const std::string& key) {
    auto slash = key.find('/');
    if (slash == std::string::npos) return {};
    const char* digits = key.c_str() + slash + 1;
    char* end = nullptr;
    // "common/12" gives n = 12 and so "common_sound_11". With no digits, end stays at the start; a
    // number too large for strtoll is clamped and then fails the range test.
    long long n = std::strtoll(digits, &end, 10);
    if (end == digits || n < 1 || n > 9999) return {};
    return "common_sound_" + std::to_string(n - 1);
}

std::optional<SoundEntry> soundEntry(const pugi::xml_document* table, int id) {
    if (!table) return std::nullopt;
    for (auto item : table->child("sound").children("item")) {
        if (item.attribute("id").as_int() != id) continue;
        SoundEntry e;
        e.sound = item.attribute("sound").value();
        if (e.sound.find('/') != std::string::npos) {
            e.common = true;
            e.sound = commonSoundName(e.sound);
        }
        // The table holds seconds: 1.2345 becomes 1234.5 and is cut to 1234 ms.
        e.startMs = std::trunc(item.attribute("start").as_double(0) * 1000);
        e.loop = item.attribute("loop").as_int(0);
        e.delay = item.attribute("delay").as_double(0);
        // Volume stays unset without the attribute, so the player can tell "not given" from 0.
        if (item.attribute("volume")) e.volume = item.attribute("volume").as_double(1);
        return e;
    }
    return std::nullopt;
}

std::vector<std::string> commonSounds(const pugi::xml_document* table, std::vector<std::string>* invalid) {
    std::vector<std::string> names;
    if (!table) return names;
    for (auto item : table->child("sound").children("item")) {
        std::string s = item.attribute("sound").value();
        if (s.find('/') == std::string::npos) continue;
        std::string name = commonSoundName(s);
        if (!name.empty()) names.push_back(name);
        else if (invalid) invalid->push_back(s);
    }
    return names;
}

std::string hintText(const pugi::xml_document* table, const std::optional<std::string>& hint) {
    if (!table) return "亲，你没有配置tips.xml文件喔";
    // A missing hint is looked up as the id "null", which then also shows up in the invalid-id
    // text.
    std::string id = hint.value_or("null");
    for (auto item : table->child("tips").children("item"))
        if (id == item.attribute("id").value()) return item.attribute("message").value();
    return "这是个无效的提示ID[" + id + "]，我没办法给你提示。";
}

bool hintIsRight(const pugi::xml_document* table, const std::optional<std::string>& hint) {
    if (!table) return false;
    std::string id = hint.value_or("null");
    for (auto item : table->child("tips").children("item"))
        if (id == item.attribute("id").value()) return std::string(item.attribute("right").value()) == "true";
    return false;
}

}  // namespace mipo::tables
