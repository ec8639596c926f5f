#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's own diagnostic lines. The game installs a sink that forwards
// them to its log; until then they go to standard error.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);
void logLine(const std::string& line);

}  // namespace engine
