/*
 * Reads and writes PNG files through libpng's simplified interface, which keeps its state and its
 * error message in one png_image and needs no error handlers.
 */
#include "engine/backend/desktop/Png.h"

#include <png.h>

#include "engine/core/FileText.h"

namespace engine::desktop {

std::variant<gl::Image, std::string> readPng(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string bytes;
    if (auto why = readFileText(file, gl::kMaxImageBytes, bytes)) return name + ": " + *why;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return name + ": not a readable PNG file (" + png.message + ")";
    // Asks libpng to convert whatever the file holds to four bytes a pixel. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer from it.
    png.format = PNG_FORMAT_RGBA;
    gl::Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tight rows, top row first, as in writePng().
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        return name + ": not a readable PNG file (" + png.message + ")";
    return image;
}

std::optional<std::string> writePng(const std::filesystem::path& file, const gl::Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const std::string name = file.string();
    if (!png_image_write_to_file(&png, name.c_str(), 0, image.rgba.data(), 0, nullptr))
        return name + ": cannot write the screenshot (" + png.message + ")";
    return std::nullopt;
}

}  // namespace engine::desktop
