/*
 * Turns texts into GL textures and keeps them for as long as they are in use. get() finds or makes
 * a texture, taking its font from font(), and stamps the entry with the current frame; endFrame()
 * advances the frame count and drops entries whose stamp is too old. Call endFrame() once per
 * frame, since the age limit is counted in its calls.
 */
#include "engine/backend/desktop/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

namespace engine::desktop {

namespace {
constexpr long kKeepFrames = 120;  // a text not drawn for this long is let go
constexpr int kMaxSize = 512;      // pixels; larger sizes are drawn at this one
}  // namespace

TextCache::TextCache(const Gl& gl, std::string defaultFont, std::filesystem::path assets)
    : gl_(gl), defaultFont_(std::move(defaultFont)), assets_(std::move(assets)) {}

// Needs the GL context and SDL_ttf still running, as it deletes textures and closes fonts.
TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        if (entry.rendered.texture) gl_.DeleteTextures(1, &entry.rendered.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::optional<std::string> TextCache::check() {
    if (font(defaultFont_, 16)) return std::nullopt;
    return defaultFont_ + ": cannot open the font (" + TTF_GetError() + ")";
}

TTF_Font* TextCache::font(const std::string& file, int size) {
    const std::string path = file.empty() ? defaultFont_ : (assets_ / file).string();
    // A failed open is stored as null, so the same path and size is not tried again.
    auto [it, added] = fonts_.try_emplace({path, size}, nullptr);
    if (added) it->second = TTF_OpenFont(path.c_str(), size);
    if (it->second || path == defaultFont_) return it->second;
    // Kept by path alone: a bad file asked for at sizes 16 and 24 is tried twice but reported
    // once.
    if (!std::exchange(reported_[path], true))
        std::cerr << path << ": cannot open the font (" << TTF_GetError()
                  << "); the default font stands in\n";
    return font(defaultFont_, size);
}

const TextCache::Rendered& TextCache::get(std::string_view text, const std::string& fontFile,
                                          int size, int wrapWidth) {
    // Clamped before the lookup, so sizes 600 and 512 share one entry.
    size = std::clamp(size, 1, kMaxSize);
    wrapWidth = std::max(wrapWidth, 0);
    auto [it, added] = texts_.try_emplace({std::string(text), fontFile, size, wrapWidth});
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    // An entry whose rendering failed also stops here, with texture 0, so the failure is not
    // repeated while the text stays in use.
    if (!added || text.empty()) return entry.rendered;
    TTF_Font* f = font(fontFile, size);
    if (!f) return entry.rendered;
    // The key's own string is used because a string_view need not end in a null character.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, std::get<0>(it->first).c_str(),
                                                        SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
    if (!drawn) return entry.rendered;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return entry.rendered;
    // Rows may be padded: copy them tight for the upload.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    entry.rendered = {gl_.texture(rgba->w, rgba->h, pixels.data()), rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    // The reference stays valid as other texts are added, since map nodes do not move, until
    // endFrame() drops the entry.
    return entry.rendered;
}

void TextCache::endFrame() {
    ++frame_;
    std::erase_if(texts_, [&](const auto& item) {
        const Entry& e = item.second;
        // A text last used in frame 10 is kept at frame 130 and dropped at 131.
        if (frame_ - e.lastUsed <= kKeepFrames) return false;
        if (e.rendered.texture) gl_.DeleteTextures(1, &e.rendered.texture);
        return true;
    });
}

}  // namespace engine::desktop
