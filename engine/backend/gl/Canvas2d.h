#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/Painter.h"
#include "engine/backend/gl/TextCache.h"

namespace engine::gl {

enum class TextAlign { TopLeft, Center };

// Flat drawing in screen pixels (origin top left) over the 3D view: filled shapes, images and
// text, batched and drawn in call order.
class Canvas2d : public Painter {
  public:
    Canvas2d(const Gl& gl, TextCache& texts) : gl_(gl), texts_(texts) {}
    ~Canvas2d() override;
    Canvas2d(const Canvas2d&) = delete;
    Canvas2d& operator=(const Canvas2d&) = delete;

    std::optional<std::string> init();
    void begin(float screenWidth, float screenHeight);
    void end();

    float width() const override { return width_; }
    float height() const override { return height_; }
    void fillRect(const Rect& rect, Color color) override;
    void text(const Rect& rect, std::string_view text, Color color, int size) override;

    // An image stretched over the rect and tinted (texture 0: the tint alone).
    void image(const Rect& rect, GLuint texture, Color tint);
    // Text inside the rect, in the font file given (empty: the default): at `size` or smaller,
    // its lines broken only between words, each line centred or from the left. Returns where
    // the text was drawn (empty when nothing was).
    Rect text(const Rect& rect, std::string_view text, Color color, int size,
              const std::string& font, TextAlign align);
    // The size text() would draw the text at in the rect.
    int fittedSize(const Rect& rect, std::string_view text, int size, const std::string& font);
    // The size in pixels of the text on one line (0 by 0 when there is nothing to draw).
    std::pair<float, float> measure(std::string_view text, int size, const std::string& font);
    void outline(const Rect& rect, float thickness, Color color);
    void triangle(Vec3 a, Vec3 b, Vec3 c, Color color);  // x and y used
    void circle(float cx, float cy, float radius, Color color);
    int drawCalls() const { return drawCalls_; }  // since begin

  private:
    void use(GLuint texture);
    void vertex(float x, float y, float u, float v, Color c);
    void flush();

    const Gl& gl_;
    TextCache& texts_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    GLint screen_ = -1;
    GLuint bound_ = 0;
    float width_ = 1, height_ = 1;
    std::vector<float> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
