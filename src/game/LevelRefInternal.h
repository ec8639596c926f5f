#pragma once
// Small helpers shared by the level base's source files.
#include <cstdlib>
#include <string>

#include "engine/anim/Clock.h"
#include "game/LevelTables.h"

namespace mipo::levelref {

inline void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
    auto p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
}

inline bool hasText(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// "mc_" + name unless the name already holds a "_".
inline std::string withPrefix(const std::string& prefix, const std::string& name) {
    return hasText(name, "_") ? name : prefix + name;
}

// The file name of the common sound that a table's "common/N" names.
inline std::string commonSoundName(const std::string& key) { return tables::commonSoundName(key); }

inline engine::Animator& clock() { return engine::mainAnimator(); }

}  // namespace mipo::levelref
