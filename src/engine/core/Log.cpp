#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/EventLog.h"

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Logged, and always printed as an event line of its own.
void artFault(const std::string& what) {
    logLine(ART_ERROR + what);
    emitEvent(ART_ERROR + what);
}

}  // namespace engine
