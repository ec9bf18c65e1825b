/*
 * Loads an image file the first time an asset asks for it and answers later requests from a map
 * keyed by file name, so assets naming the same file share one texture. The map owns the textures
 * until destruction.
 */
#include "engine/backend/gl/ImageTextures.h"

#include <iostream>

namespace engine::gl {

ImageTextures::~ImageTextures() {
    for (auto& [file, t] : loaded_)
        if (t.texture) gl_.DeleteTextures(1, &t.texture);
}

GLuint ImageTextures::get(const Texture* texture) {
    if (!texture || texture->imageFile.empty()) return 0;
    return load(*texture).texture;
}

float ImageTextures::aspect(const Texture* texture) {
    if (!texture || texture->imageFile.empty()) return 0;
    return load(*texture).aspect;
}

const ImageTextures::Loaded& ImageTextures::load(const Texture& texture) {
    // The zeroed entry goes in before reading, so a failed file stays at 0 and is not read again.
    auto [it, added] = loaded_.try_emplace(texture.imageFile);
    if (!added) return it->second;
    auto read = read_(assets_ / texture.imageFile);
    if (auto* error = std::get_if<std::string>(&read)) {
        std::cerr << "texture \"" << texture.name << "\": " << *error << "; drawn in its colour\n";
        return it->second;
    }
    const Image& image = std::get<Image>(read);
    it->second = {gl_.texture(image.width, image.height, image.rgba.data()),
                  image.height > 0 ? static_cast<float>(image.width) / image.height : 0};
    return it->second;
}

}  // namespace engine::gl
