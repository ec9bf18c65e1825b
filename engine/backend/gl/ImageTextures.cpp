/*
 * Loads image files into GL textures on first request and caches them by file name, so assets
 * naming the same file share one texture; the destructor deletes them and needs the GL context
 * still current.
 */
#include "engine/backend/gl/ImageTextures.h"

#include <iostream>

namespace engine::gl {

ImageTextures::~ImageTextures() {
    for (auto& [file, t] : loaded_)
        if (t) gl_.DeleteTextures(1, &t);
}

GLuint ImageTextures::get(const Texture* texture) {
    if (!texture || texture->imageFile.empty()) return 0;
    // The entry goes in as 0 before the file is read, so a failed read stays cached and later
    // calls return 0 without retrying or reporting again.
    auto [it, added] = loaded_.try_emplace(texture->imageFile, 0);
    if (!added) return it->second;
    auto read = read_(assets_ / texture->imageFile);
    if (auto* error = std::get_if<std::string>(&read)) {
        std::cerr << "texture \"" << texture->name << "\": " << *error << "; drawn in its colour\n";
        return 0;
    }
    const Image& image = std::get<Image>(read);
    it->second = gl_.texture(image.width, image.height, image.rgba.data());
    return it->second;
}

}  // namespace engine::gl
