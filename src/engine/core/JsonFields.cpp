/*
 * Guards the reading of JSON data. Text is scanned for nesting depth before the parser sees it,
 * and fields are then read one at a time against an expected type. A value that fails its check
 * goes through fault() to the report callback and the caller's fallback takes its place, so one
 * bad field does not stop the rest from loading.
 */
#include "engine/core/JsonFields.h"

#include <cmath>

namespace engine {

using nlohmann::json;

bool jsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 2, "[[1]]" passes and "[[[" stops at the third bracket.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

json parseJsonBounded(std::string_view text, int maxDepth) {
    if (!jsonDepthWithin(text, maxDepth)) return json(json::value_t::discarded);
    // The false turns exceptions off: malformed text yields a discarded value, the same answer as
    // text that is too deep.
    return json::parse(text.begin(), text.end(), nullptr, false);
}

void JsonFields::fault(const std::string& what) const {
    if (_report) _report(_where + ": " + what);
}

double JsonFields::numberValue(const json& value, const std::string& what, double fallback, double lo, double hi) const {
    if (!value.is_number()) {
        fault(what + " is not a number");
        return fallback;
    }
    double v = value.get<double>();
    // The finite test is needed beside the range, because NaN compares false with both limits and
    // would pass them.
    if (!std::isfinite(v) || v < lo || v > hi) {
        fault(what + " is out of range (" + value.dump() + ")");
        return fallback;
    }
    return v;
}

double JsonFields::number(const json& obj, const char* key, double fallback, double lo, double hi) const {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    // An absent field and an explicit null both mean "use the fallback" and are not reported.
    if (it == obj.end() || it->is_null()) return fallback;
    return numberValue(*it, std::string("field \"") + key + "\"", fallback, lo, hi);
}

int JsonFields::integer(const json& obj, const char* key, int fallback, int lo, int hi) const {
    double v = number(obj, key, fallback, lo, hi);
    // The fraction is dropped toward zero, so 2.9 reads as 2. The range was checked before that:
    // with hi = 2, 2.9 is refused.
    return static_cast<int>(v);
}

std::string JsonFields::text(const json& obj, const char* key, const std::string& fallback) const {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) {
        fault(std::string("field \"") + key + "\" is not a text");
        return fallback;
    }
    return it->get<std::string>();
}

bool JsonFields::flag(const json& obj, const char* key, bool fallback) const {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    // Only true and false count; 0, 1 and "true" are reported.
    if (!it->is_boolean()) {
        fault(std::string("field \"") + key + "\" is not true or false");
        return fallback;
    }
    return it->get<bool>();
}

}  // namespace engine
