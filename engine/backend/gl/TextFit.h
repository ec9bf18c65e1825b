#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::gl {

// A text laid out to fit a box: its lines and the size they are drawn at.
struct FittedText {
    std::vector<std::string> lines;
    int size = 0;
    float lineHeight = 0;  // pixels from one line's top to the next
    float width = 0;       // of the widest line
    bool fits = false;     // false: even the smallest size spills out of the box
};

// The width and line height in pixels of one line of text at a size.
using MeasureLine = std::function<std::pair<float, float>(const std::string& line, int size)>;

constexpr int kSmallestText = 6;

// The largest size up to `wanted` at which the text fits the box, its lines broken only
// between words (and at its own line breaks): a word is never split, so a word wider than the
// box makes the text smaller instead. Below kSmallestText it stops and spills.
FittedText fitText(std::string_view text, int wanted, float width, float height,
                   const MeasureLine& measure);

}  // namespace engine::gl
