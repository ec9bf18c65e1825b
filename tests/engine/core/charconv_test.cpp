/*
 * Puts the same numbers and texts through the engine's conversions and the standard library's, and
 * requires equal results. For writing, samples mixes hand-picked edge values with seeded random
 * ones, and native and standIn turn each into a string in three formats. For reading, a table of
 * good, odd and broken texts is parsed both ways as double and as float, comparing error code, end
 * pointer and value.
 */
#include "engine/core/Charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser build's stand-ins against the native library's conversions, which they must match
// character for character (log lines and stored numbers are compared across builds).
namespace {

template <class F>
std::string native(F value, std::chars_format format) {
    char text[400];  // the fixed form of the smallest double takes 327
    const auto r = std::to_chars(text, text + sizeof text, value, format);
    // to_chars writes no terminating zero, so the string's end comes from r.ptr.
    return std::string(text, r.ptr);
}

template <class F>
std::string standIn(F value, std::chars_format format) {
    char text[400];  // the fixed form of the smallest double takes 327
    const auto r = engine::floatToChars(text, text + sizeof text, value, format);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Bits must be an unsigned type of F's size, or bit_cast does not compile.
template <class F, class Bits>
std::vector<F> samples(std::vector<F> fixed) {
    // The fixed seed gives the same samples in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        // Random bit patterns reach tiny, huge and subnormal magnitudes alike; those that form an
        // infinity or NaN are dropped.
        const F f = std::bit_cast<F>(static_cast<Bits>(random()));
        if (std::isfinite(f)) fixed.push_back(f);
    }
    std::uniform_real_distribution<double> everyday(-1000, 1000);  // a park's numbers
    for (int i = 0; i < 5000; ++i) fixed.push_back(static_cast<F>(everyday(random)));
    return fixed;
}

TEST(Charconv, WritesNumbersAsTheNativeLibrary) {
    const auto doubles = samples<double, std::uint64_t>(
        {0.0, -0.0, 1, 100, 1e6, 123456, 1234567, 1e-4, 1.5e-5, 0.1, 1e21, 5e-324, 1e16, 2e16,
         std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 64.35,
         1.0 / 3});
    const auto floats = samples<float, std::uint32_t>(
        {0.0f, -0.0f, 1e6f, 1e7f, 12345678.f, 100000.f, 1.5e-5f, 3.4e38f, 1e-45f, -1e-45f, 0.1f,
         std::numeric_limits<float>::max(), 5.0f, 0.016666668f});
    for (auto format :
         {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
        for (double d : doubles) ASSERT_EQ(standIn(d, format), native(d, format)) << d;
        for (float f : floats) ASSERT_EQ(standIn(f, format), native(f, format)) << f;
    }
}

TEST(Charconv, ReadsNumbersAsTheNativeLibrary) {
    const std::vector<std::string> texts = {
        "0",      "-0",    "1.5",    "-2.25e3", "1e400", "-1e400", "1e-400", "inf", "-inf",
        "nan",    "0x1p3", "+1",     " 1",      "",      "-",      ".5",     "5.",  "1e",
        "1.5abc", "--1",   "3.4e38", "3.5e38",  "1e-46", "64.35",  "abc"};
    auto compare = [](const std::string& text, auto start) {
        // Both start from the same value because a failed from_chars leaves its target alone:
        // after "abc" both must still hold 7.
        auto want = start, got = start;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto expected = std::from_chars(first, last, want);
        const auto found = engine::charsToFloat(first, last, got);
        EXPECT_EQ(found.ec, expected.ec);
        EXPECT_EQ(found.ptr, expected.ptr);
        // NaN differs even from itself, so for "nan" the code and end pointer decide.
        if (!std::isnan(want)) {
            EXPECT_EQ(got, want);
        }
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        compare(text, 7.0);
        // The type of the start value picks the width: "3.5e38" fits a double but overflows a
        // float.
        compare(text, 7.0f);
    }
}

}  // namespace
