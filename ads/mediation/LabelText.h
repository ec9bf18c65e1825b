#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace ads {

// Writes `text` to the text element of the switched-on object `name`. No such object, or no text
// element on it: nothing.
void setLabelText(engine::Engine& engine, std::string_view name, std::string_view text);

}  // namespace ads
