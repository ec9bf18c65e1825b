#pragma once

// Text to and from floating-point numbers as <charconv> converts them. The browser build's
// standard library lacks the floating-point conversions; there the ones below stand in for them.
#include <charconv>
#include <system_error>

namespace engine {

// The shortest text that reads back as `value`, in the style std::to_chars gives it for the
// format (general: fixed while the exponent is in [-4, 6), else scientific as 1.5e+07).
std::to_chars_result floatToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result floatToChars(char* first, char* last, float value, std::chars_format format);
// A number in the pattern std::from_chars reads: no leading space or '+', no hexadecimal.
std::from_chars_result charsToFloat(const char* first, const char* last, double& value);
std::from_chars_result charsToFloat(const char* first, const char* last, float& value);

}  // namespace engine

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return engine::floatToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return engine::floatToChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return engine::charsToFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return engine::charsToFloat(first, last, value);
}
}  // namespace std
#endif
