/*
 * Turns texts into textures and box layouts once and hands the stored results out again. get() and
 * fit() look up a key of everything the result depends on, stamp the entry with the current frame
 * and do the work only for a new key; both get their fonts through font(), which remembers
 * failures too. endFrame() advances the frame count the stamps are measured by and drops old
 * entries, so a returned reference should not be kept beyond it.
 */
#include "engine/backend/gl/TextCache.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine::gl {

namespace {
constexpr long kKeepFrames = 120;  // a text not drawn for this long may be let go
constexpr int kMaxSize = 512;      // pixels; larger sizes are drawn at this one
}  // namespace

TextCache::TextCache(const Gl& gl, FontOpener open, std::string defaultFont,
                     std::filesystem::path assets)
    : gl_(gl),
      open_(std::move(open)),
      defaultFont_(std::move(defaultFont)),
      assets_(std::move(assets)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        if (entry.rendered.texture) gl_.DeleteTextures(1, &entry.rendered.texture);
}

std::optional<std::string> TextCache::check() {
    if (font(defaultFont_, 16)) return std::nullopt;
    return defaultFont_ + ": cannot open the font (" + fonts_.at({defaultFont_, 16}).error + ")";
}

Font* TextCache::font(const std::string& file, int size) {
    // The path operator drops the assets folder when the file is an absolute path.
    const std::string path = file.empty() ? defaultFont_ : (assets_ / file).string();
    // The entry stays even when opening fails, with a null font and the reason, so a bad file is
    // not tried again at that size.
    auto [it, added] = fonts_.try_emplace({path, size});
    Opened& opened = it->second;
    if (added) {
        auto result = open_(path, size);
        if (auto* f = std::get_if<std::unique_ptr<Font>>(&result))
            opened.font = std::move(*f);
        else
            opened.error = std::get<std::string>(result);
    }
    if (opened.font || path == defaultFont_) return opened.font.get();
    // A path seen for the first time starts as false, so the message comes once per file, whatever
    // the number of sizes asked for.
    if (!std::exchange(reported_[path], true))
        std::cerr << path << ": cannot open the font (" << opened.error
                  << "); the default font stands in\n";
    return font(defaultFont_, size);
}

const TextCache::Rendered& TextCache::get(std::string_view text, const std::string& fontFile,
                                          int size) {
    size = std::clamp(size, 1, kMaxSize);
    auto& [keyText, keyFont, keySize] = textKey_;
    keyText.assign(text), keyFont.assign(fontFile), keySize = size;
    auto it = texts_.find(textKey_);
    const bool added = it == texts_.end();
    if (added) it = texts_.emplace(textKey_, Entry{}).first;
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    // An empty text, or one that could not be drawn, keeps its entry with texture 0, so later
    // calls return at once without another try.
    if (!added || text.empty()) return entry.rendered;
    Font* f = font(fontFile, size);
    if (!f) return entry.rendered;
    const Image drawn = f->render(std::get<0>(it->first));
    if (drawn.width <= 0 || drawn.height <= 0) return entry.rendered;
    entry.rendered = {gl_.texture(drawn.width, drawn.height, drawn.rgba.data()), drawn.width,
                      drawn.height};
    return entry.rendered;
}

const FittedText& TextCache::fit(std::string_view text, const std::string& fontFile, int size,
                                 float width, float height) {
    size = std::clamp(size, 1, kMaxSize);
    // Fractions of a pixel are cut off: 200.7 and 200.2 share the layout for 200, which never
    // exceeds the real box.
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    auto& [keyText, keyFont, keySize, keyWidth, keyHeight] = layoutKey_;
    keyText.assign(text), keyFont.assign(fontFile), keySize = size, keyWidth = w, keyHeight = h;
    auto it = layouts_.find(layoutKey_);
    const bool added = it == layouts_.end();
    if (added) it = layouts_.emplace(layoutKey_, Layout{}).first;
    Layout& layout = it->second;
    layout.lastUsed = frame_;
    if (!added) return layout.fitted;
    layout.fitted = fitText(text, size, static_cast<float>(w), static_cast<float>(h),
                            [&](const std::string& line, int at) -> std::pair<float, float> {
                                Font* f = font(fontFile, std::clamp(at, 1, kMaxSize));
                                // Without a font each line measures nothing, so the text counts as
                                // fitting at the first size tried.
                                return f ? f->measure(line) : std::pair<float, float>{0, 0};
                            });
    return layout.fitted;
}

void TextCache::endFrame() {
    // Looked over once every kKeepFrames frames, not in each: a text lasts up to twice that long
    // undrawn.
    if (++frame_ % kKeepFrames != 0) return;
    // A text last drawn in frame 1 is 119 frames old at the check in frame 120 and stays; at 240
    // it is 239 old and goes.
    std::erase_if(layouts_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    std::erase_if(texts_, [&](const auto& item) {
        const Entry& e = item.second;
        if (frame_ - e.lastUsed <= kKeepFrames) return false;
        // The entry holds only the texture's name, so the texture has to be deleted before the
        // entry is erased.
        if (e.rendered.texture) gl_.DeleteTextures(1, &e.rendered.texture);
        return true;
    });
}

}  // namespace engine::gl
