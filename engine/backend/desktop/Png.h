#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/backend/gl/Image.h"

namespace engine::desktop {

// PNG files: the image, or one line naming the file and what is wrong.
std::variant<gl::Image, std::string> readPng(const std::filesystem::path& file);
std::optional<std::string> writePng(const std::filesystem::path& file, const gl::Image& image);

}  // namespace engine::desktop
