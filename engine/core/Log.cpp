/*
 * Keeps and forwards log lines, and turns outside text and numbers into message text. Quoting runs
 * in layers: quoteInput puts quotes around shortEscaped, which cuts with excerpt and then escapes
 * with escapeControls. Both toText overloads share one template, so float and double follow the
 * same rules.
 */
#include "engine/core/Log.h"

#include <cmath>

#include "engine/core/Charconv.h"

namespace engine {

void Log::line(std::string_view text) {
    if (keep_) lines_.emplace_back(text);
    for (const auto& sink : sinks_) sink(text);
}

std::string escapeControls(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text survives; a newline becomes \x0a.
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t n) {
    if (text.size() <= n) return std::string(text);
    // With n = 60, at most 57 bytes of text stay before the dots.
    std::size_t cut = n < 3 ? 0 : n - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string shortEscaped(std::string_view text, std::size_t n) {
    // Cutting first keeps an escape from being split; n therefore limits the input, and the result
    // can be longer.
    return escapeControls(excerpt(text, n));
}

std::string quoteInput(std::string_view text) {
    std::string out = "\"";
    out += shortEscaped(text);
    return out += '"';
}

namespace {
template <class F>
std::string shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string toText(float value) {
    return shortest(value);
}
std::string toText(double value) {
    return shortest(value);
}

}  // namespace engine
