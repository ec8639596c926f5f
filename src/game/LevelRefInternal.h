#pragma once
// Small helpers shared by the level base's source files.
#include <cstdlib>
#include <string>

#include "engine/anim/Clock.h"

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

// The file name of the common sound that a table's "common/N" names
// ("common_sound_" + (N - 1)); empty when N is not a whole number from 1 to
// 9999 (a huge N must not overflow).
inline std::string commonSoundName(const std::string& key) {
    auto slash = key.find('/');
    if (slash == std::string::npos) return {};
    const char* digits = key.c_str() + slash + 1;
    char* end = nullptr;
    long long n = std::strtoll(digits, &end, 10);
    if (end == digits || n < 1 || n > 9999) return {};
    return "common_sound_" + std::to_string(n - 1);
}

inline engine::Animator& clock() { return engine::mainAnimator(); }

}  // namespace mipo::levelref
