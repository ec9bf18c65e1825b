#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "engine/backend/gl/Image.h"

namespace engine::web {

// PNG files, read with stb_image: the image, or one line naming the file and what is wrong.
std::variant<gl::Image, std::string> readImage(const std::filesystem::path& file);

}  // namespace engine::web
