#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/backend/gl/TextCache.h"

namespace engine::web {

// Opens a TrueType font file with stb_truetype. Its texts are laid out like the window's: lines
// broken between words at the wrap width (a word longer than the width keeps a line of its own,
// never split), left aligned, one line skip of the font apart.
std::variant<std::unique_ptr<gl::Font>, std::string> openStbFont(const std::string& path, int size);

}  // namespace engine::web
