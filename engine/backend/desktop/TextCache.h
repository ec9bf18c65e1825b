#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/backend/desktop/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::desktop {

// Texts rendered once into textures (white, so any colour can tint them) and kept while they
// are drawn; fonts opened once per file and size (relative files from the assets folder).
class TextCache {
  public:
    struct Rendered {
        GLuint texture = 0;  // 0: nothing to draw
        int width = 0, height = 0;
    };

    TextCache(const Gl& gl, std::string defaultFont, std::filesystem::path assets);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether the default font opens; otherwise the line saying why.
    std::optional<std::string> check();

    // `text` at `size` pixels, lines broken at `wrapWidth` pixels (0: only at line breaks). An
    // unreadable font file is reported once and the default font stands in.
    const Rendered& get(std::string_view text, const std::string& fontFile, int size,
                        int wrapWidth);
    // Lets go of texts that were not drawn for a while.
    void endFrame();

  private:
    TTF_Font* font(const std::string& file, int size);

    struct Entry {
        Rendered rendered;
        long lastUsed = 0;
    };
    const Gl& gl_;
    std::string defaultFont_;
    std::filesystem::path assets_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
    std::map<std::tuple<std::string, std::string, int, int>, Entry> texts_;
    long frame_ = 0;
};

}  // namespace engine::desktop
