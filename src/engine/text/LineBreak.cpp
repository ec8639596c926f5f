#include "engine/text/LineBreak.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// How many characters a break may move to end a line on a phrase.
constexpr std::size_t PHRASE_REACH = 3;

std::vector<std::string> splitCodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool oneOf(const std::string& cp, std::string_view set) {
    // `set` lists whole characters, so a match that starts on a character's
    // first byte and has the same length is that character.
    for (std::size_t p = set.find(cp); p != std::string_view::npos; p = set.find(cp, p + 1))
        if ((static_cast<unsigned char>(set[p]) & 0xC0) != 0x80) return true;
    return false;
}

// Characters that must not start a line, and those that must not end one.
bool closing(const std::string& cp) { return oneOf(cp, "，。、！？；：）」』】》〉…～”’,.!?;:)]}%~"); }
bool opening(const std::string& cp) { return oneOf(cp, "（「『【《〈“‘([{"); }
bool latin(const std::string& cp) { return cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0])); }

bool breakAllowedBefore(const std::vector<std::string>& cps, std::size_t i) {
    return !closing(cps[i]) && !opening(cps[i - 1]) && !(latin(cps[i - 1]) && latin(cps[i]));
}

std::string join(const std::vector<std::string>& cps, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += cps[i];
    return s;
}

// Where the lines start (after the first) when each line takes as much as fits in `width`.
std::vector<std::size_t> wrapAt(const std::vector<std::string>& cps, double width, const MeasureText& measure) {
    std::vector<std::size_t> starts;
    std::size_t start = 0;
    for (std::size_t i = 1; i < cps.size(); ++i) {
        if (measure(join(cps, start, i + 1)) <= width) continue;
        // The line overflows at i: break at the last place allowed, or at i.
        std::size_t at = i;
        while (at > start + 1 && !breakAllowedBefore(cps, at)) --at;
        if (!breakAllowedBefore(cps, at)) at = i;
        starts.push_back(at);
        start = at;
    }
    return starts;
}

std::string balanceParagraph(const std::string& text, double width, const MeasureText& measure) {
    auto cps = splitCodePoints(text);
    auto starts = wrapAt(cps, width, measure);
    if (starts.empty()) return text;
    std::size_t lines = starts.size() + 1;
    // The narrowest width that still wraps into as many lines.
    double lo = measure(text) / static_cast<double>(lines), hi = width;
    for (int k = 0; k < 16 && hi - lo > 0.5; ++k) {
        double mid = (lo + hi) / 2;
        if (wrapAt(cps, mid, measure).size() + 1 <= lines) hi = mid;
        else lo = mid;
    }
    starts = wrapAt(cps, hi, measure);
    // A break moves to the nearest phrase end close by (after "，", "！", ...)
    // when the two lines it parts still fit.
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::size_t from = k == 0 ? 0 : starts[k - 1], to = k + 1 < starts.size() ? starts[k + 1] : cps.size();
        for (std::size_t d = 0; d <= PHRASE_REACH; ++d) {
            auto fits = [&](std::size_t at) {
                return at > from + 1 && at + 1 < to && closing(cps[at - 1]) && breakAllowedBefore(cps, at) &&
                       measure(join(cps, from, at)) <= width && measure(join(cps, at, to)) <= width;
            };
            if (d < starts[k] && fits(starts[k] - d)) { starts[k] -= d; break; }
            if (fits(starts[k] + d)) { starts[k] += d; break; }
        }
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t s : starts) {
        out += join(cps, from, s) + "\n";
        from = s;
    }
    return out + join(cps, from, cps.size());
}

}  // namespace

std::string balanceLines(const std::string& text, double width, const MeasureText& measure) {
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t nl = text.find('\n', from);
        out += balanceParagraph(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from), width, measure);
        if (nl == std::string::npos) return out;
        out += '\n';
        from = nl + 1;
    }
}

}  // namespace engine
