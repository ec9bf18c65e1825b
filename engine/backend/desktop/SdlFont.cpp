/*
 * Opens font files with SDL_ttf and draws text into tight RGBA images for the renderer. The file
 * is read into memory first, and the font object owns both those bytes and the SDL font that keeps
 * reading them.
 */
#include "engine/backend/desktop/SdlFont.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/core/FileText.h"

namespace engine::desktop {

namespace {

class SdlFont : public gl::Font {
  public:
    SdlFont(TTF_Font* font, std::unique_ptr<std::string> bytes)
        : bytes_(std::move(bytes)), font_(font) {}
    // Runs before the members are destroyed, so the bytes outlive the font that reads them.
    ~SdlFont() override { TTF_CloseFont(font_); }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    gl::Image render(const std::string& text) override {
        gl::Image image;
        // Wrapped at no width: broken at the text's own line breaks only.
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!drawn) return image;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the check, so a failed conversion leaks nothing.
        SDL_FreeSurface(drawn);
        if (!rgba) return image;
        // Rows may be padded: copy them tight for the upload.
        image.width = rgba->w;
        image.height = rgba->h;
        image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        // Steps through the source by its pitch and through the image by width times 4.
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                        rgba->w * 4,
                        image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
        SDL_FreeSurface(rgba);
        return image;
    }

    std::pair<float, float> measure(const std::string& text) override {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return {0, 0};
        return {static_cast<float>(w), static_cast<float>(h)};
    }

  private:
    std::unique_ptr<std::string> bytes_;  // the file, which the font reads from as it draws
    TTF_Font* font_;
};

}  // namespace

std::variant<std::unique_ptr<gl::Font>, std::string> openSdlFont(const std::string& path,
                                                                 int size) {
    // Held by pointer, so handing it to the font leaves the characters at the address SDL was
    // given; SDL_RWFromConstMem makes no copy.
    auto bytes = std::make_unique<std::string>();
    if (auto why = readFileText(path, gl::kMaxFontBytes, *bytes)) return *why;
    SDL_RWops* file = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening
    // fails.
    TTF_Font* font = file ? TTF_OpenFontRW(file, 1, size) : nullptr;
    if (!font) return std::string(TTF_GetError());
    return std::make_unique<SdlFont>(font, std::move(bytes));
}

}  // namespace engine::desktop
