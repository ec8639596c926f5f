#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's own diagnostic lines. The game installs a sink that forwards
// them to its log; until then they go to standard error.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);
void logLine(const std::string& line);

// Art that code asks for and a bundle does not hold (a missing part, label or
// frame): a log line and an event line, both starting with ART_ERROR, so
// tests and play scripts can refuse a build whose art is wrong.
inline constexpr const char* ART_ERROR = "art error: ";
void artFault(const std::string& what);

}  // namespace engine
