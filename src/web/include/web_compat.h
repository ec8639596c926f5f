#pragma once
// Included before every web source (cmake/Web.cmake): what the desktop's C
// and C++ libraries have and the WebAssembly ones lack, in the desktop's terms.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// Linux's rename that refuses to replace: the browser's file system has no
// such call, so callers take their documented fallback (test, then rename).
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif

namespace std {
// The shortest scientific text that reads back as the same double, as the
// desktop library's to_chars gives (this library lacks the floating-point one).
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    char buf[40];
    int n = 0;
    for (int precision = 0; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, fmt == chars_format::scientific ? "%.*e" : "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc{}};
}

// Reads a double as the desktop library's from_chars does: no leading blank
// or '+', no hexadecimal; the bool overload would otherwise take the call.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    char buf[128];
    std::size_t n = static_cast<std::size_t>(last - first);
    if (n == 0 || n >= sizeof buf || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    for (std::size_t i = 0; i < n; ++i) buf[i] = first[i];
    buf[n] = 0;
    const char* digits = buf[0] == '-' ? buf + 1 : buf;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) buf[digits - buf + 1] = 0;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    // Out of range: too large, or too small for any double; a subnormal is a value.
    if (errno == ERANGE && (v == 0 || v > 1.7976931348623157e308 || v < -1.7976931348623157e308))
        return {first + (end - buf), errc::result_out_of_range};
    value = v;
    return {first + (end - buf), errc{}};
}
}  // namespace std
#endif
