#pragma once
#include <sstream>
#include <string>

namespace mipo {

// Text form of a value as the log writes it.
std::string toLogText(const std::string& v);
std::string toLogText(const char* v);
std::string toLogText(bool v);
std::string toLogText(double v);
template <class T>
std::string toLogText(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        return toLogText(static_cast<double>(v));
    } else {
        std::ostringstream o;
        o << v;
        return o.str();
    }
}

// Writes one line to the native log, and to the console unless the console
// is quiet (a window without --trace log), when only warnings and errors
// reach it.
void logLine(const std::string& line);
void setQuietConsole(bool quiet);
// Whether a log line is a warning or an error (it always reaches the console).
bool isWarning(const std::string& line);

// Joins the values, each followed by a blank.
template <class... Args>
void log(const Args&... args) {
    std::string line;
    ((line += toLogText(args), line += ' '), ...);
    logLine(line);
}

}  // namespace mipo
