/*
 * Converts floating-point numbers to and from text with the C library's printf and strtod
 * families, returning results in the form of <charconv>. Writing first searches for the shortest
 * digits that read back equal, then lays them out as fixed or scientific text. Reading screens out
 * what strtod accepts but from_chars does not, then parses a terminated copy. The public functions
 * only pick the float or double instance of the two templates.
 */
#include "engine/core/Charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// A float is parsed by strtof directly, since going through double could round twice.
template <class F>
F parse(const char* text, char** end) {
    if constexpr (sizeof(F) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// The fewest significant digits that read back as `value` (finite, not zero), and the decimal
// exponent of the first.
template <class F>
void shortestDigits(F value, std::string& digits, int& exponent) {
    // 9 digits identify any float and 17 any double, so the search can stop there without
    // checking.
    constexpr int kMost = sizeof(F) == sizeof(float) ? 9 : 17;
    char text[64];
    // For 1.5e7 one digit does not read back, but two print "1.5e+07", which leaves digits "15"
    // and exponent 7.
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (precision == kMost || parse<F>(text, nullptr) == value) break;
    }
    digits.clear();
    const char* p = text + (text[0] == '-');
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class F>
std::to_chars_result toChars(char* first, char* last, F value, std::chars_format format) {
    std::string out;
    // signbit also catches negative zero, which is written as "-0".
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else {
        std::string digits = "0";
        int exponent = 0;
        if (value != 0) shortestDigits(value, digits, exponent);
        const int count = static_cast<int>(digits.size());
        // General format is fixed for exponents -4 to 5: 100000 stays fixed and 1000000 becomes
        // 1e+06.
        const bool scientific =
            format == std::chars_format::scientific ||
            (format == std::chars_format::general && (exponent < -4 || exponent >= 6));
        if (scientific) {
            out += digits[0];
            if (count > 1) out += '.' + digits.substr(1);
            char tail[16];
            std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                          std::abs(exponent));
            out += tail;
        } else if (exponent < 0) {
            // 0.00125 has digits "125" and exponent -3, so two zeros go between the point and the
            // digits.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (count <= exponent + 1) {
            // A whole number is written with all its digits, as exact as it is stored.
            std::vector<char> whole(static_cast<std::size_t>(exponent) + 8);
            // Padding the short digits with zeros would not be exact: the double nearest 1e23 is
            // written 99999999999999991611392.
            std::snprintf(whole.data(), whole.size(), "%.0f",
                          std::fabs(static_cast<double>(value)));
            out += whole.data();
        } else {
            // Digits "125" with exponent 1 are split after two, giving "12.5".
            out += digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
        }
    }
    // Text that does not fit is refused whole, and the buffer stays untouched.
    if (out.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

template <class F>
std::from_chars_result fromChars(const char* first, const char* last, F& value) {
    // The input range need not end in a null character, which strtod needs.
    std::string text(first, last);
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    // strtod would skip leading space and accept a plus sign; this also refuses a second sign, as
    // in "--5".
    const bool plain = digits < text.size() &&
                       !std::isspace(static_cast<unsigned char>(text[digits])) &&
                       text[digits] != '+' && text[digits] != '-';
    if (!plain) return {first, std::errc::invalid_argument};
    // Hexadecimal is not read: "0x1p3" is the number 0 followed by other text.
    if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0)
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    const F parsed = parse<F>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The offset within the copy is carried over to the caller's text.
    const char* stop = first + (end - text.c_str());
    // ERANGE may also be set for tiny results that are still representable; those are kept. On
    // overflow or underflow to zero, value is left unchanged.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, double value, std::chars_format format) {
    return toChars(first, last, value, format);
}
std::to_chars_result floatToChars(char* first, char* last, float value, std::chars_format format) {
    return toChars(first, last, value, format);
}
std::from_chars_result charsToFloat(const char* first, const char* last, double& value) {
    return fromChars(first, last, value);
}
std::from_chars_result charsToFloat(const char* first, const char* last, float& value) {
    return fromChars(first, last, value);
}

}  // namespace engine
