#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/backend/gl/TextCache.h"

namespace engine::desktop {

// Opens a font file with SDL's font renderer (started by the window).
std::variant<std::unique_ptr<gl::Font>, std::string> openSdlFont(const std::string& path, int size);

}  // namespace engine::desktop
