/*
 * Turns loosely typed screen data into text and keeps the table that finds screen classes by name.
 * Registration must come before lookup; an unknown name is logged and gives the null class, which
 * callers can test as a bool.
 */
#include "game/ScreenClass.h"

#include <map>

#include "log.h"

namespace mipo {

std::string dataText(const std::any& v) {
    // any_cast matches the exact type: a float or long falls through to "[object]".
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    if (const auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "null";
    if (const auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (const auto* d = std::any_cast<double>(&v)) return toLogText(*d);
    if (const auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
    return v.has_value() ? "[object]" : "null";
}

namespace {
std::map<std::string, ScreenClass>& registry() {
    static std::map<std::string, ScreenClass> r;
    return r;
}
}  // namespace

// A name registered twice keeps the later class.
void registerScreenClass(ScreenClass cls) { registry()[cls.name] = std::move(cls); }

ScreenClass screenByName(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        log("no screen class", name);
        return {};
    }
    return it->second;
}

}  // namespace mipo
