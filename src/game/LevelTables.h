#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace mipo::tables {

// One row of a level's sound table (sound.xml), as the level plays it.
struct SoundEntry {
    std::string sound;              // the level's own sound, or the common sound's file name
    bool common = false;            // "common/N" in the table
    double startMs = 0;             // where playing starts, whole milliseconds
    int loop = 0;
    double delay = 0;               // seconds before it starts
    std::optional<double> volume;   // when the row sets one
};

// The row with that id; null without a table or such a row. A "common/N"
// that names no common sound gives an empty `sound`.
std::optional<SoundEntry> soundEntry(const pugi::xml_document* table, int id);
// The common sounds the table names, as file names, in table order; `invalid`
// gets the "common/N" texts that name none.
std::vector<std::string> commonSounds(const pugi::xml_document* table, std::vector<std::string>* invalid = nullptr);

// The file name of the common sound that a table's "common/N" names
// ("common_sound_" + (N - 1)); empty when N is not a whole number from 1 to
// 9999 (a huge N must not overflow).
std::string commonSoundName(const std::string& key);

// The hint table (tips.xml): the message of a hint id, with the game's texts
// for a missing table or id; whether the hint is the right one.
std::string hintText(const pugi::xml_document* table, const std::optional<std::string>& id);
bool hintIsRight(const pugi::xml_document* table, const std::optional<std::string>& id);

}  // namespace mipo::tables
