/*
 * Turns rectangles, images, text and triangles into one list of tinted, textured triangles in
 * screen pixels and sends it to OpenGL in batches. Shapes pass through use() and vertex(); a
 * change of texture flushes what is pending, so later shapes still land on top of earlier ones.
 * Plain colours sample a one-pixel white texture, which lets them share the shader with images.
 * init() must succeed first, and drawing belongs between begin(), which sets the GL state flush()
 * relies on, and end(), which sends the last batch.
 */
#include "engine/backend/gl/Canvas2d.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
constexpr int kCircleSegments = 40;

// Pixels become clip coordinates with y turned over: on an 800 by 600 screen, (200, 0) gives
// (-0.5, 1).
const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 texCoord;
out vec4 tint;
void main() {
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
    texCoord = uv;
    tint = color;
}
)";

const char* kFragment = R"(
in vec2 texCoord;
in vec4 tint;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = tint * texture(image, texCoord); }
)";

}  // namespace

// Each name is tested because init() can stop early and leave the later ones at 0.
Canvas2d::~Canvas2d() {
    if (white_) gl_.DeleteTextures(1, &white_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (program_) gl_.DeleteProgram(program_);
}

std::optional<std::string> Canvas2d::init() {
    std::string error;
    program_ = gl_.program(kVertex, kFragment, error);
    if (!program_) return error;
    screen_ = gl_.GetUniformLocation(program_, "screen");
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "image"), 0);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = gl_.texture(1, 1, white);
    // The sizes follow shader locations 0 to 2 and add up to the eight floats that vertex()
    // appends.
    gl_.vertexArray({2, 2, 4}, vao_, vbo_);
    gl_.BindVertexArray(0);
    return std::nullopt;
}

void Canvas2d::begin(float screenWidth, float screenHeight) {
    // The vertex shader divides by these, so a size of zero or less becomes 1.
    width_ = screenWidth > 0 ? screenWidth : 1;
    height_ = screenHeight > 0 ? screenHeight : 1;
    drawCalls_ = 0;
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(program_);
    gl_.Uniform2f(screen_, width_, height_);
    gl_.ActiveTexture(GL_TEXTURE0);
    bound_ = white_;
}

void Canvas2d::end() {
    flush();
}

void Canvas2d::use(GLuint texture) {
    if (!texture) texture = white_;
    if (texture == bound_) return;
    // The pending vertices belong to the old texture, so they go out before it is replaced.
    flush();
    bound_ = texture;
}

void Canvas2d::vertex(float x, float y, float u, float v, Color c) {
    vertices_.insert(vertices_.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

void Canvas2d::flush() {
    if (vertices_.empty()) return;
    // Bound only now: making a text or image texture mid-batch binds that one.
    gl_.BindTexture(GL_TEXTURE_2D, bound_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);
    // A rectangle's 48 floats make 6 vertices.
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    ++drawCalls_;
    gl_.BindVertexArray(0);
    vertices_.clear();
}

void Canvas2d::image(const Rect& r, GLuint texture, Color tint) {
    // Rejected before use(), so an invisible image does not split the batch.
    if (tint.a <= 0 || r.width <= 0 || r.height <= 0) return;
    use(texture);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    vertex(x0, y0, 0, 0, tint), vertex(x1, y0, 1, 0, tint), vertex(x1, y1, 1, 1, tint);
    vertex(x0, y0, 0, 0, tint), vertex(x1, y1, 1, 1, tint), vertex(x0, y1, 0, 1, tint);
}

void Canvas2d::fillRect(const Rect& rect, Color color) {
    image(rect, 0, color);
}

void Canvas2d::text(const Rect& rect, std::string_view text, Color color, int size) {
    this->text(rect, text, color, size, {}, TextAlign::Center);
}

Rect Canvas2d::text(const Rect& r, std::string_view text, Color color, int size,
                    const std::string& font, TextAlign align) {
    if (text.empty() || color.a <= 0) return {};
    const FittedText& fitted = texts_.fit(text, font, size, r.width, r.height);
    const float tall = fitted.lineHeight * static_cast<float>(fitted.lines.size());
    const bool centred = align == TextAlign::Center;
    // Two 20-pixel lines centred in a 100-pixel rect start 30 below its top. Whole pixels keep the
    // linearly filtered glyphs sharp.
    const float top = std::round(centred ? r.y + (r.height - tall) / 2 : r.y);
    Rect drawn{centred ? r.x + (r.width - fitted.width) / 2 : r.x, top, fitted.width, tall};
    for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, since the offset below comes from i.
        if (fitted.lines[i].empty()) continue;
        const auto& t = texts_.get(fitted.lines[i], font, fitted.size);
        if (!t.texture) continue;
        const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        const float x = centred ? r.x + (r.width - w) / 2 : r.x;
        image({std::round(x), top + fitted.lineHeight * static_cast<float>(i), w, h}, t.texture,
              color);
    }
    return drawn;
}

int Canvas2d::fittedSize(const Rect& r, std::string_view text, int size, const std::string& font) {
    return texts_.fit(text, font, size, r.width, r.height).size;
}

std::pair<float, float> Canvas2d::measure(std::string_view text, int size,
                                          const std::string& font) {
    if (text.empty()) return {0, 0};
    const auto& t = texts_.get(text, font, size);
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

void Canvas2d::outline(const Rect& r, float t, Color color) {
    fillRect({r.x, r.y, r.width, t}, color);
    fillRect({r.x, r.y + r.height - t, r.width, t}, color);
    // The sides leave out the corners, which a translucent colour would otherwise blend twice: at
    // height 50 and thickness 2 they are 46 high. With no height left, image() drops them.
    fillRect({r.x, r.y + t, t, r.height - 2 * t}, color);
    fillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

void Canvas2d::triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    if (color.a <= 0) return;
    use(0);
    vertex(a.x, a.y, 0, 0, color), vertex(b.x, b.y, 0, 0, color), vertex(c.x, c.y, 0, 0, color);
}

void Canvas2d::circle(float cx, float cy, float radius, Color color) {
    // Forty slices of 9 degrees each; at radius 100 the straight edges stay within about a third
    // of a pixel of the true circle.
    const float step = 2 * std::numbers::pi_v<float> / kCircleSegments;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = static_cast<float>(i) * step, a1 = a0 + step;
        triangle({cx, cy, 0}, {cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0},
                 {cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0}, color);
    }
}

}  // namespace engine::gl
