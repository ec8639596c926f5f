#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON nested deeper than this is refused before it is parsed (parsing and
// freeing recurse once a level).
inline constexpr int MAX_JSON_DEPTH = 64;

// Whether every array and object in `text` nests at most maxDepth deep
// (brackets inside strings do not count).
bool jsonDepthWithin(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

// Parses text as JSON; a discarded value when it is malformed or too deep.
nlohmann::json parseJsonBounded(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

// Typed, range-checked reads of fields of data files. A field that is present
// but of the wrong type, not finite or out of range is reported (once per
// read, naming where and which field) and the fallback is answered; nothing
// throws.
class JsonFields {
public:
    using Report = std::function<void(const std::string&)>;
    // `where` names the file (and the record) in every report.
    JsonFields(std::string where, Report report) : _where(std::move(where)), _report(std::move(report)) {}

    double number(const nlohmann::json& obj, const char* key, double fallback, double lo = -1e6, double hi = 1e6) const;
    int integer(const nlohmann::json& obj, const char* key, int fallback, int lo, int hi) const;
    std::string text(const nlohmann::json& obj, const char* key, const std::string& fallback) const;
    bool flag(const nlohmann::json& obj, const char* key, bool fallback) const;
    // A number held directly (an array element); `what` names it.
    double numberValue(const nlohmann::json& value, const std::string& what, double fallback, double lo, double hi) const;

    void fault(const std::string& what) const;
    const std::string& where() const { return _where; }

private:
    std::string _where;
    Report _report;
};

}  // namespace engine
