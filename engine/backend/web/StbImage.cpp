/*
 * Decodes a PNG held in memory into the RGBA image the renderer takes, prefixing each error with
 * the file's name.
 */
#include "engine/backend/web/StbImage.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/FileText.h"

namespace engine::web {

std::variant<gl::Image, std::string> readImage(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string bytes;
    if (auto why = readFileText(file, gl::kMaxImageBytes, bytes)) return name + ": " + *why;
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so each pixel takes four
    // bytes and the size computed below is right.
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return name + ": not a readable PNG file (" + stbi_failure_reason() + ")";
    gl::Image image{width, height, {}};
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // stb_image owns the buffer; the image keeps its own copy.
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine::web
