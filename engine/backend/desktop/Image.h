#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::desktop {

// Pixels as 8-bit RGBA, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// PNG files: the image, or one line naming the file and what is wrong.
std::variant<Image, std::string> readPng(const std::filesystem::path& file);
std::optional<std::string> writePng(const std::filesystem::path& file, const Image& image);

}  // namespace engine::desktop
