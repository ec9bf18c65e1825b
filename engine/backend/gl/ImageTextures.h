#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/Image.h"
#include "engine/core/Assets.h"

namespace engine::gl {

// The GL textures of image files named by texture assets, read once each (relative names from
// the assets folder). A file that cannot be read is reported once; the asset is then drawn in
// its plain colour.
class ImageTextures {
  public:
    ImageTextures(const Gl& gl, std::filesystem::path assets, ImageReader read)
        : gl_(gl), assets_(std::move(assets)), read_(std::move(read)) {}
    ~ImageTextures();
    ImageTextures(const ImageTextures&) = delete;
    ImageTextures& operator=(const ImageTextures&) = delete;

    // The texture of the asset's image, or 0 when it has none (or it is unreadable).
    GLuint get(const Texture* texture);
    // Its image's width over its height, or 0 when it has none (or it is unreadable).
    float aspect(const Texture* texture);

  private:
    struct Loaded {
        GLuint texture = 0;
        float aspect = 0;
    };
    const Loaded& load(const Texture& texture);

    const Gl& gl_;
    std::filesystem::path assets_;
    ImageReader read_;
    std::map<std::string, Loaded> loaded_;
};

}  // namespace engine::gl
