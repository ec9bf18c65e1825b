#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Assets are declared once per scene file and shared by every field that names them.
struct Texture {
    std::string name;
    Color color = Color::white();
    std::string imageFile;  // empty: a plain colour
};

struct Font {
    std::string name;
    std::string file;
    int size = 16;
};

struct Style {
    std::string name;
    std::shared_ptr<const Texture> background;
    Color textColor = Color::white();
    std::shared_ptr<const Font> font;
    int fontSize = 0;  // 0: the font's own size
};

struct Skin {
    std::string name;
    std::vector<Style> customStyles;

    // The custom style at index, or nullptr when the skin holds fewer.
    const Style* custom(std::size_t index) const {
        return index < customStyles.size() ? &customStyles[index] : nullptr;
    }
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
};

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

using TexturePtr = std::shared_ptr<const Texture>;
using SkinPtr = std::shared_ptr<const Skin>;
using FontPtr = std::shared_ptr<const Font>;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
