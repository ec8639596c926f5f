/*
 * Turns values into text and hands each finished line to the console, the event log and the native
 * log. Quiet mode holds back console output alone; the other two still get the line.
 */
#include "log.h"

#include <cmath>
#include <cstdio>

#include "com/larkvale/MipoSDK.h"
#include "engine/core/EventLog.h"

namespace mipo {

std::string toLogText(const std::string& v) { return v; }
std::string toLogText(const char* v) { return v ? v : "null"; }
std::string toLogText(bool v) { return v ? "true" : "false"; }

std::string toLogText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Whole numbers print without a decimal point, so 5.0 gives "5"; the limit keeps huge values
    // out of this branch, and they print with an exponent.
    if (v == std::floor(v) && std::abs(v) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", v);
        return b;
    }
    char b[32];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

namespace {
bool quietConsole = false;
}

void setQuietConsole(bool quiet) { quietConsole = quiet; }

bool isWarning(const std::string& line) {
    // A case-sensitive substring search, so "error" inside a longer word counts too.
    for (const char* mark : {"art error", "error", "Error", "ERROR", "warning", "警告", "失败", "cannot", "not loaded"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

void logLine(const std::string& line) {
    if (!quietConsole || isWarning(line)) std::fprintf(stderr, "%s\n", line.c_str());
    engine::emitEvent("log " + line);
    try {
        MipoSDK::log(line);
    } catch (...) {
        // The native log is best effort.
    }
}

}  // namespace mipo
