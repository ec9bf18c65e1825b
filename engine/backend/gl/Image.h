#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::gl {

// Pixels as 8-bit RGBA, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Reads an image file: the image, or one line naming the file and what is wrong. Each backend
// brings its own decoder; a file larger than kMaxImageBytes is refused unread.
inline constexpr std::size_t kMaxImageBytes = 16u << 20;
using ImageReader = std::function<std::variant<Image, std::string>(const std::filesystem::path&)>;

}  // namespace engine::gl
