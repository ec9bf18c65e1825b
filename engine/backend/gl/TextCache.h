#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/Image.h"
#include "engine/backend/gl/TextFit.h"

namespace engine::gl {

// A font file opened at one size; each backend brings its own font renderer.
class Font {
  public:
    virtual ~Font() = default;
    // `text` (UTF-8) as white pixels over transparent ones, a line for each of its line breaks;
    // an empty image when there is nothing to draw. (Text is fitted to its box before it is
    // drawn, so no font breaks lines at a width.)
    virtual Image render(const std::string& text) = 0;
    // The width and height in pixels of `text` on one line, without drawing it.
    virtual std::pair<float, float> measure(const std::string& text) = 0;
};

// Opens a font file at a size in pixels: the font, or the reason it cannot be opened. A file
// larger than kMaxFontBytes is refused unread.
inline constexpr std::size_t kMaxFontBytes = 16u << 20;
using FontOpener =
    std::function<std::variant<std::unique_ptr<Font>, std::string>(const std::string&, int)>;

// Texts rendered once into textures (white, so any colour can tint them) and kept while they
// are drawn; fonts opened once per file and size (relative files from the assets folder).
class TextCache {
  public:
    struct Rendered {
        GLuint texture = 0;  // 0: nothing to draw
        int width = 0, height = 0;
    };

    TextCache(const Gl& gl, FontOpener open, std::string defaultFont, std::filesystem::path assets);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether the default font opens; otherwise the line saying why.
    std::optional<std::string> check();

    // `text` at `size` pixels, a line for each of its line breaks. An unreadable font file is
    // reported once and the default font stands in.
    const Rendered& get(std::string_view text, const std::string& fontFile, int size);
    // `text` laid out to fit a box of `width` by `height` pixels at `size` or smaller (see
    // fitText), kept like the rendered texts.
    const FittedText& fit(std::string_view text, const std::string& fontFile, int size, float width,
                          float height);
    // Ends a frame; now and then lets go of texts that were not drawn for a while.
    void endFrame();

  private:
    Font* font(const std::string& file, int size);

    struct Entry {
        Rendered rendered;
        long lastUsed = 0;
    };
    const Gl& gl_;
    FontOpener open_;
    std::string defaultFont_;
    std::filesystem::path assets_;
    struct Opened {
        std::unique_ptr<Font> font;  // null: it cannot be opened, for `error`
        std::string error;
    };
    std::map<std::pair<std::string, int>, Opened> fonts_;
    std::map<std::string, bool> reported_;
    // By text, font file and size.
    using TextKey = std::tuple<std::string, std::string, int>;
    std::map<TextKey, Entry> texts_;
    struct Layout {
        FittedText fitted;
        long lastUsed = 0;
    };
    // By text, font file, size, width and height.
    using LayoutKey = std::tuple<std::string, std::string, int, int, int>;
    std::map<LayoutKey, Layout> layouts_;
    // The keys looked up, reused so that finding a text drawn before allocates nothing.
    TextKey textKey_;
    LayoutKey layoutKey_;
    long frame_ = 0;
};

}  // namespace engine::gl
