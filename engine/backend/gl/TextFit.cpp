#include "engine/backend/gl/TextFit.h"

#include <algorithm>

namespace engine::gl {

namespace {

constexpr int kFineSteps = 20;  // and below, sizes are tried one by one

// The text broken into lines no wider than `width` at `size`; false when a word alone is wider.
bool breakLines(std::string_view text, int size, float width, const MeasureLine& measure,
                FittedText& out) {
    out.lines.clear();
    out.width = 0;
    out.lineHeight = 0;
    bool fits = true;
    auto keep = [&](std::string line) {
        const auto [w, h] = measure(line.empty() ? std::string(" ") : line, size);
        out.width = std::max(out.width, w);
        out.lineHeight = std::max(out.lineHeight, h);
        out.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t gap = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, gap - at);
            at = gap + 1;
            if (word.empty()) continue;
            std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            if (measure(longer, size).first <= width) {
                line = std::move(longer);
                continue;
            }
            if (!line.empty())
                keep(std::exchange(line, std::string(word)));
            else
                line = std::string(word);
            if (measure(line, size).first > width) fits = false;
        }
        keep(std::move(line));
        start = end + 1;
    }
    return fits;
}

}  // namespace

FittedText fitText(std::string_view text, int wanted, float width, float height,
                   const MeasureLine& measure) {
    FittedText out;
    int size = std::max(wanted, kSmallestText);
    while (true) {
        const bool wide = breakLines(text, size, width, measure, out);
        out.size = size;
        out.fits = wide && out.lineHeight * static_cast<float>(out.lines.size()) <= height;
        if (out.fits || size <= kSmallestText) return out;
        // Steps of a tenth: close enough to the largest size that fits, and few tries; one
        // pixel at a time at the small sizes, where a step of two would skip the size a
        // child can still read.
        size = std::max(kSmallestText, size > kFineSteps ? size * 9 / 10 : size - 1);
    }
}

}  // namespace engine::gl
