/*
 * Turns the pushed recommendation text into a list of raw JSON entries and answers questions about
 * them by position. parse checks just the outer shape; a missing or mistyped field is dealt with
 * when it is asked for, through field, textOf and sameNumber. A broken entry therefore keeps its
 * place and gives empty text instead of an exception.
 */
#include "game/view/RecommendWall.h"

#include <set>

#include "engine/core/JsonFields.h"
#include "game/view/ViewKit.h"

namespace mipo {

namespace {
// "1" and 1 both count as the number 1.
bool sameNumber(const nlohmann::json* v, int n) {
    if (!v) return false;
    if (v->is_number()) return v->get<double>() == n;
    if (v->is_string()) {
        auto d = view::parseNumber(v->get<std::string>());
        return d && *d == n;
    }
    return false;
}

const nlohmann::json* field(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return nullptr;
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// A field as text: a text as it is, any other value as JSON ("" when absent).
// Text that is not valid UTF-8 comes out with replacement characters.
std::string textOf(const nlohmann::json& entry, const char* key) {
    const auto* v = field(entry, key);
    if (!v) return "";
    // The default error handler of dump throws on invalid UTF-8, hence the explicit one.
    return v->is_string() ? v->get<std::string>() : v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

RecommendWall RecommendWall::parse(const std::string& text, std::string& error) {
    RecommendWall wall;
    error.clear();
    if (text.empty()) return wall;
    auto rec = engine::parseJsonBounded(text);
    if (!rec.is_object()) {
        error = "not a JSON object, or nested too deep";
        return wall;
    }
    auto data = rec.find("data");
    if (data == rec.end() || !data->is_array()) return wall;
    wall._entries.assign(data->begin(), data->end());
    return wall;
}

int RecommendWall::pageCount(int perPage) const {
    int n = static_cast<int>(_entries.size());
    // Rounds up: 7 entries at 6 a page give (7 + 5) / 6 = 2 pages, and no entries give 0. perPage
    // must be above 0.
    return (n + perPage - 1) / perPage;
}

std::string RecommendWall::icon(std::size_t entry) const {
    return entry < _entries.size() ? textOf(_entries[entry], "icon") : "";
}

std::vector<std::string> RecommendWall::iconsToLoad(std::vector<std::string>* refused) const {
    std::vector<std::string> icons;
    std::set<std::string> queued;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::string address = icon(i);
        // An entry without an icon has the address "", which is refused and reported as well.
        if (!acceptableIconAddress(address)) {
            if (refused) refused->push_back(address);
            continue;
        }
        if (queued.insert(address).second) icons.push_back(address);
    }
    return icons;
}

RecommendWall::Tap RecommendWall::tap(std::size_t entry) const {
    if (entry >= _entries.size()) return {};
    const auto& e = _entries[entry];
    // "state" wins over "flag": an entry with state 1 and flag 3 still opens its app.
    if (sameNumber(field(e, "state"), 1)) return {Action::OpenApp, textOf(e, "projectKey")};
    // A missing "flag" is not 3, so such an entry downloads.
    if (!sameNumber(field(e, "flag"), 3)) return {Action::Download, textOf(e, "jumpUrl")};
    return {};
}

bool RecommendWall::acceptableIconAddress(const std::string& a) {
    if (a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0) return true;
    if (a.empty() || a.find(':') != std::string::npos || a[0] == '/' || a[0] == '\\') return false;
    std::size_t start = 0;
    // Whole segments are compared, split at either slash: "a/../b" is refused at its second
    // segment, while "a..b" is one segment and passes.
    while (start <= a.size()) {
        std::size_t end = a.find_first_of("/\\", start);
        std::string seg = a.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (seg == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace mipo
