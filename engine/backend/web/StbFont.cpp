/*
 * Turns text into pictures with stb_truetype. openStbFont reads a font file once per path and
 * hands out a font object per requested size, each sharing the file's bytes. To render, the text
 * is decoded from UTF-8, split into lines of glyphs, measured, then painted glyph by glyph into a
 * coverage buffer that becomes the alpha of a white image. Measuring and painting move the pen by
 * the same kerned step, so the computed width and the painted line agree.
 */
#include "engine/backend/web/StbFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/FileText.h"

namespace engine::web {

namespace {

// A font file's bytes with stb_truetype's view of them, shared by its sizes.
struct FontFile {
    std::vector<unsigned char> bytes;
    // Points into bytes rather than owning a copy, so bytes must not change after stbtt_InitFont,
    // and a copied FontFile would still refer to the first one's buffer.
    stbtt_fontinfo info{};
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence's length. A stray continuation byte (0x80 to
        // 0xBF) matches none of them and gets 0.
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        // The size check keeps the loop below from reading past the end. A cut-off sequence yields
        // one U+FFFD for each byte left: E2 82 at the end gives two.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits.
        // For C3 A9: 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 is 0xE9.
        int cp = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character that starts
        // right behind it is still read.
        i += ok ? length : 1;
    }
    return out;
}

class StbFont : public gl::Font {
  public:
    StbFont(std::shared_ptr<const FontFile> file, int size) : file_(std::move(file)) {
        const stbtt_fontinfo& info = file_->info;
        scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // Descent is negative below the baseline, so both roundings go outwards and no row of a
        // glyph within these metrics is lost. With a scale of 0.01, ascent 1850, descent -450 and
        // no gap, ascent_ is 19 and height_ 24. The rounded skip would be 23, so the maximum
        // raises it to 24 and lines do not overlap.
        ascent_ = static_cast<int>(std::ceil(ascent * scale_));
        height_ = ascent_ - static_cast<int>(std::floor(descent * scale_));
        skip_ = std::max(height_, static_cast<int>(std::lround((ascent - descent + gap) * scale_)));
    }

    gl::Image render(const std::string& text) override {
        const std::vector<std::vector<int>> lines = layout(codePoints(text));
        gl::Image image;
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, width(line));
        image.width = static_cast<int>(std::ceil(widest));
        // layout returns at least one line, so the subtraction cannot wrap. The last line takes
        // its full height instead of a skip.
        image.height = skip_ * static_cast<int>(lines.size() - 1) + height_;
        // Text without a visible or spacing glyph, such as an empty string, has no width and gives
        // an empty image.
        if (image.width <= 0 || image.height <= 0) return {};
        std::vector<unsigned char> alpha(static_cast<std::size_t>(image.width) * image.height);
        const stbtt_fontinfo& info = file_->info;
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const int baseline = static_cast<int>(row) * skip_ + ascent_;
            float x = 0;
            const auto& line = lines[row];
            for (std::size_t i = 0; i < line.size(); ++i) {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The glyph is rasterised at the pen's fraction of a pixel and placed at its whole
                // part: at x = 10.25 the shift is 0.25 and the bitmap starts at 10 + x0. The box
                // and the bitmap must use the same shift, or their sizes would differ.
                const float shift = x - std::floor(x);
                stbtt_GetCodepointBitmapBoxSubpixel(&info, line[i], scale_, scale_, shift, 0, &x0,
                                                    &y0, &x1, &y1);
                const int gw = x1 - x0, gh = y1 - y0;
                if (gw > 0 && gh > 0) {
                    std::vector<unsigned char> glyph(static_cast<std::size_t>(gw) * gh);
                    stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale_,
                                                      scale_, shift, 0, line[i]);
                    const int left = static_cast<int>(std::floor(x)) + x0, top = baseline + y0;
                    for (int gy = 0; gy < gh; ++gy) {
                        const int y = top + gy;
                        // A glyph may reach outside its advance or the font's metrics, so whatever
                        // falls off the image is clipped here.
                        if (y < 0 || y >= image.height) continue;
                        for (int gx = 0; gx < gw; ++gx) {
                            const int px = left + gx;
                            if (px < 0 || px >= image.width) continue;
                            unsigned char& a =
                                alpha[static_cast<std::size_t>(y) * image.width + px];
                            // Neighbouring boxes can overlap, above all when kerned. The stronger
                            // coverage wins, so a glyph's empty corner does not erase the one
                            // before it.
                            a = std::max(a, glyph[static_cast<std::size_t>(gy) * gw + gx]);
                        }
                    }
                }
                x += advance(line, i);
            }
        }
        image.rgba.resize(alpha.size() * 4);
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            image.rgba[i * 4] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] = 255;
            image.rgba[i * 4 + 3] = alpha[i];
        }
        return image;
    }

    std::pair<float, float> measure(const std::string& text) override {
        // The text counts as a single line here and does not pass through layout, so its spaces
        // are measured as they stand.
        const std::vector<int> line = codePoints(text);
        if (line.empty()) return {0, 0};
        return {std::ceil(width(line)), static_cast<float>(height_)};
    }

  private:
    // The pen's move after line[i], kerned towards the next one.
    float advance(const std::vector<int>& line, std::size_t i) const {
        int step = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&file_->info, line[i], &step, &bearing);
        const int kern = i + 1 < line.size()
                             ? stbtt_GetCodepointKernAdvance(&file_->info, line[i], line[i + 1])
                             : 0;
        // Both values are in font units, so they are added before scaling: a step of 1200 kerned
        // by -100 at 0.01 moves the pen 11 pixels.
        return static_cast<float>(step + kern) * scale_;
    }

    float width(const std::vector<int>& line) const {
        float w = 0;
        for (std::size_t i = 0; i < line.size(); ++i) w += advance(line, i);
        return w;
    }

    // Lines at the breaks of the text, their words one space apart.
    static std::vector<std::vector<int>> layout(const std::vector<int>& text) {
        std::vector<std::vector<int>> lines(1);
        std::vector<int> word;
        // Appends the collected word, with a space only between words. Runs of spaces and those at
        // a line's ends therefore vanish: " a  b " becomes "a b". The line is looked up on each
        // call because adding lines can move them in memory.
        auto place = [&] {
            std::vector<int>& line = lines.back();
            if (!line.empty()) line.push_back(' ');
            line.insert(line.end(), word.begin(), word.end());
            word.clear();
        };
        for (int cp : text) {
            if (cp == '\n') {
                if (!word.empty()) place();
                // Each break opens a line even if the current one is empty, so "a\n\nb" gives
                // three lines.
                lines.emplace_back();
            } else if (cp == ' ') {
                if (!word.empty()) place();
            } else {
                word.push_back(cp);
            }
        }
        if (!word.empty()) place();
        return lines;
    }

    // Keeps the bytes alive for as long as a size of the font is in use.
    std::shared_ptr<const FontFile> file_;
    float scale_ = 1;
    int ascent_ = 0, height_ = 0, skip_ = 0;
};

}  // namespace

std::variant<std::unique_ptr<gl::Font>, std::string> openStbFont(const std::string& path,
                                                                 int size) {
    static std::map<std::string, std::shared_ptr<const FontFile>> files;
    // A reference into the map: a new path first gets an empty entry, which the failing branches
    // erase so that a later call tries the file again. After the erase the reference must not be
    // used.
    std::shared_ptr<const FontFile>& shared = files[path];
    if (!shared) {
        std::string bytes;
        if (auto why = readFileText(path, gl::kMaxFontBytes, bytes)) {
            files.erase(path);
            return *why;
        }
        auto file = std::make_shared<FontFile>();
        file->bytes.assign(bytes.begin(), bytes.end());
        const int offset = stbtt_GetFontOffsetForIndex(file->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&file->info, file->bytes.data(), offset)) {
            files.erase(path);
            return std::string("not a TrueType font");
        }
        shared = std::move(file);
    }
    return std::make_unique<StbFont>(shared, size);
}

}  // namespace engine::web
