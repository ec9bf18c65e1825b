#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/backend/gl/TextCache.h"

namespace engine::web {

// Opens a TrueType font file with stb_truetype. Its texts are laid out like the window's: a line
// for each of the text's line breaks, left aligned, one line skip of the font apart.
std::variant<std::unique_ptr<gl::Font>, std::string> openStbFont(const std::string& path, int size);

}  // namespace engine::web
