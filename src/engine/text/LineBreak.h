#pragma once
#include <functional>
#include <string>

namespace engine {

// The width of a piece of text on one line.
using MeasureText = std::function<double(const std::string&)>;

// `text` with line breaks put in so that no line is wider than `width`, the
// lines of each paragraph are as even as they can be (as many lines as
// plain wrapping needs, each as short as it can be), no line starts with
// closing punctuation ("，", "！", "…", ...) or ends with opening
// punctuation, and a run of Latin letters or digits is broken only when it
// is wider than a line. Existing line breaks are kept. A text that fits on
// one line comes back unchanged.
std::string balanceLines(const std::string& text, double width, const MeasureText& measure);

}  // namespace engine
