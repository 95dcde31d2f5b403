#pragma once
// The C++ library of this machine's emscripten (libc++ 14) has no floating-point
// std::from_chars or std::to_chars. Force-included into every file of the browser
// build, this fills the gap with the standard's behaviour. Reading: no leading space
// or '+', decimal or scientific text, "inf" and "nan", the "C" locale, and
// result_out_of_range (value untouched) when the number does not fit. Writing: the
// shortest %g text that reads back as the very same number.

#include <charconv>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 20000

namespace tumbleford_compat {

template <typename Number>
std::from_chars_result floatFromChars(const char* first, const char* last, Number& value) {
    const char* start = first;
    if (start != last && *start == '-') ++start;
    // strtod would take these; from_chars does not.
    if (first == last || start == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' ||
        *first == '\r' || *first == '\f' || *first == '\v' || *start == '+' || *start == '-')
        return {first, std::errc::invalid_argument};
    if (last - start > 1 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        value = 0;  // "0x..." reads as the number 0 followed by text
        return {start + 1, std::errc()};
    }
    char buffer[128];
    const std::size_t length = static_cast<std::size_t>(last - first) < sizeof buffer - 1
                                   ? static_cast<std::size_t>(last - first)
                                   : sizeof buffer - 1;
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    // The browser build never changes the locale, so strtod reads the "C" form.
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - buffer);
    const Number narrowed = static_cast<Number>(parsed);
    const bool tooBig = errno == ERANGE || (parsed != 0 && __builtin_isfinite(parsed) && !__builtin_isfinite(narrowed));
    if (tooBig) return {stop, std::errc::result_out_of_range};
    value = narrowed;
    return {stop, std::errc()};
}

template <typename Number>
std::to_chars_result floatToChars(char* first, char* last, Number value) {
    char buffer[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (static_cast<Number>(std::strtod(buffer, nullptr)) == value || value != value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace tumbleford_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return tumbleford_compat::floatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return tumbleford_compat::floatFromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return tumbleford_compat::floatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tumbleford_compat::floatToChars(first, last, value);
}
}  // namespace std

#endif
