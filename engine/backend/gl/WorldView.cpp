#include "engine/backend/gl/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "engine/backend/gl/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"

namespace engine::gl {

namespace {

constexpr float kNear = 0.1f, kFar = 2000.0f;
constexpr int kFlakes = 1500;
constexpr int kLabelTextSize = 64;   // pixels the label's text is rendered at
constexpr float kLabelLift = 0.03f;  // how far in front of its face a label floats

// What a program draws, as flags: meshes with an image, snowy ground, soft shadows.
constexpr unsigned kLit = 0, kTextured = 1, kSnow = 4, kShadow = 8;
constexpr unsigned kPrograms[] = {kLit, kTextured, kSnow, kSnow | kTextured, kShadow};

// Each corner's light, twinkle and haze give the flat colour as it is seen there, interpolated
// over the face. With an image, or the snow's drifts, the colour is only scaled here and the
// haze added per pixel (the snow's over its whole distance: the ground is one large face).
const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec4 color2;
layout(location = 5) in vec4 extra;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec4 fog;
uniform float time;
out vec4 first;
out vec4 second;
#ifdef SNOW
out float bright;
out vec3 worldPosition;
#else
out float band;
#endif
#if defined(TEXTURED) && !defined(SNOW)
out vec3 added;
#endif
#if defined(TEXTURED) || defined(SHADOW) || defined(SNOW)
out vec2 texCoord;
#endif
const vec3 light = vec3(0.304061, 0.868744, -0.390935);
vec3 seen(vec3 c, float lit, float twinkle, float glow, float haze) {
    return mix(mix(c * lit, min(c * twinkle, vec3(1.0)), glow), fog.rgb, haze);
}
void main() {
    vec3 world = position;
    float glow = extra.y / 255.0, turn = extra.z / 255.0, unlit = extra.w;
#ifndef SNOW
    band = extra.x == 1.0 ? uv.x * 8.0 : extra.x == 2.0 ? uv.y * 6.0 : 0.0;
#endif
    gl_Position = viewProjection * vec4(world, 1.0);
    float lit = unlit > 0.5 ? 1.0 : 0.45 + 0.55 * max(dot(normal, light), 0.0);
    float twinkle = (0.65 + 0.35 * sin(time * 3.0 + turn * 6.2831853)) * 1.4;
    float haze = fog.a * smoothstep(55.0, 150.0, distance(world, eye));
#if defined(SNOW)
    float k = mix(lit, twinkle, glow);
    first = vec4(color.rgb * k, color.a);
    second = vec4(color2.rgb * k, color2.a);
    bright = k;
    worldPosition = world;
    texCoord = uv;
#elif defined(TEXTURED)
    first = vec4(color.rgb * mix(lit, twinkle, glow) * (1.0 - haze), color.a);
    added = fog.rgb * haze;
    second = vec4(seen(color2.rgb, lit, twinkle, glow, haze), color2.a);
    texCoord = uv;
#else
    first = vec4(seen(color.rgb, lit, twinkle, glow, haze), color.a);
    second = vec4(seen(color2.rgb, lit, twinkle, glow, haze), color2.a);
#ifdef SHADOW
    texCoord = uv;
#endif
#endif
}
)";

// Per pixel only what changes across a face: which colour of the stripes or rings, the image,
// the snow's drifts, sparkles and haze, a shadow's soft edge.
const char* kFragment = R"(
in vec4 first;
in vec4 second;
#ifdef SNOW
in float bright;
in vec3 worldPosition;
uniform vec3 eye;
uniform vec4 fog;
#else
in float band;
#endif
#if defined(TEXTURED) && !defined(SNOW)
in vec3 added;
#endif
#if defined(TEXTURED) || defined(SHADOW) || defined(SNOW)
in vec2 texCoord;
#endif
#ifdef TEXTURED
uniform sampler2D image;
#endif
out vec4 fragColor;
#ifdef SNOW
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
#endif
void main() {
#if defined(SNOW)
#ifdef TEXTURED
    vec4 base = first * texture(image, texCoord);
#else
    vec4 base = first;
#endif
    vec2 cell = floor(worldPosition.xz * 0.5);
    vec2 f = fract(worldPosition.xz * 0.5);
    f = f * f * (3.0 - 2.0 * f);
    float drift = mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), f.x),
                      mix(hash(cell + vec2(0.0, 1.0)), hash(cell + vec2(1.0, 1.0)), f.x), f.y);
    vec3 rgb = mix(base.rgb, second.rgb, 0.6 * drift);
    if (hash(floor(worldPosition.xz * 16.0)) > 0.993) rgb = vec3(bright);
    float haze = fog.a * smoothstep(55.0, 150.0, distance(worldPosition, eye));
    fragColor = vec4(mix(rgb, fog.rgb, haze), base.a);
#elif defined(SHADOW)
    float d = length(texCoord - vec2(0.5)) * 2.0;
    fragColor = vec4(first.rgb, 0.4 * (1.0 - smoothstep(0.3, 1.0, d)));
#elif defined(TEXTURED)
    vec4 t = texture(image, texCoord);
    fragColor = mix(vec4(first.rgb * t.rgb + added, first.a * t.a), second, step(0.5, fract(band)));
#else
    fragColor = mix(first, second, step(0.5, fract(band)));
#endif
}
)";

// The sky: the camera's background at the horizon (the clear colour, over the lower part of the
// view), deepening in a band across the top; drawn after everything opaque, at the far end of
// the depth range, so that only the pixels where it shows are shaded.
const char* kSkyVertex = R"(
out float height;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, (gl_VertexID & 2) != 0 ? 1.0 : 0.1);
    height = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Up to 0.55 of the view's height the colour is the plain horizon; at 0.775 it is halfway to the
// top colour.
const char* kSkyFragment = R"(
in float height;
uniform vec3 top;
uniform vec3 horizon;
out vec4 fragColor;
void main() { fragColor = vec4(mix(horizon, top, smoothstep(0.55, 1.0, height)), 1.0); }
)";

// Snow: each flake's place comes from its seed and the time, in a box that wraps around the
// camera, so nothing is uploaded per frame.
const char* kSnowVertex = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 seed;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float time;
out vec2 spot;
void main() {
    const float size = 60.0;
    vec3 p = seed.xyz * size;
    p.y -= time * (1.2 + seed.w);
    p.x += sin(time * 0.7 + seed.w * 20.0) * 0.8;
    p = eye + mod(p - eye, size) - vec3(size * 0.5);
    float radius = 0.05 + 0.06 * seed.w;
    vec4 centre = viewProjection * vec4(p, 1.0);
    gl_Position = centre + vec4(corner * radius * 2.0 * vec2(0.5625, 1.0), 0.0, 0.0);
    spot = corner;
}
)";

// The square's corners lie 1.41 from its centre, where alpha has long reached 0, so a flake looks
// round: full within half the radius, gone at 1.
const char* kSnowFragment = R"(
in vec2 spot;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.5, 1.0, length(spot));
    fragColor = vec4(1.0, 1.0, 1.0, 0.9 * a);
}
)";

std::string withFlags(unsigned flags, const char* source) {
    std::string out;
    if (flags & kTextured) out += "#define TEXTURED\n";
    if (flags & kSnow) out += "#define SNOW\n";
    if (flags & kShadow) out += "#define SHADOW\n";
    return out + source;
}

// Column-major 4x4 matrices, as GL reads them.
struct Mat4 {
    // Starts at zero: the product below adds into it, and view() and projection() set just their
    // nonzero entries.
    float m[16] = {};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    // The product applies b first, then a.
    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k) r.at(i, j) += a.at(i, k) * b.at(k, j);
        return r;
    }
};

// The rotation's columns: where it sends the x, y and z axes.
void axes(Quat q, Vec3 out[3]) {
    out[0] = q.rotate({1, 0, 0});
    out[1] = q.rotate({0, 1, 0});
    out[2] = q.rotate({0, 0, 1});
}

// World to camera space: x right, y up, z along the view (the camera's own axes).
Mat4 view(Vec3 position, Quat rotation) {
    Vec3 a[3];
    axes(rotation, a);
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        // The camera's axes become rows, which is the transpose of its rotation and so its
        // inverse, given a unit quaternion.
        r.at(row, 0) = a[row].x, r.at(row, 1) = a[row].y, r.at(row, 2) = a[row].z;
        // Moves the camera to the origin: unrotated at z = -10, it sees the world's origin at z =
        // 10.
        r.at(row, 3) = -dot(a[row], position);
    }
    r.at(3, 3) = 1;
    return r;
}

// Camera space (looking along +z) to clip space.
Mat4 projection(float fieldOfView, float aspect) {
    // The field of view is the full vertical angle in degrees; dividing by 360 rather than 180
    // halves it as well. 90 degrees gives tan(45) = 1, so f is 1.
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With the next entry this maps depth to GL's range: at kNear clip z is -w, at kFar it is +w.
    r.at(2, 2) = (kFar + kNear) / (kFar - kNear);
    r.at(2, 3) = -2 * kFar * kNear / (kFar - kNear);
    // w becomes the distance along the view, positive in front because the camera looks along +z.
    r.at(3, 2) = 1;
    return r;
}

}  // namespace

WorldView::WorldView(const Gl& gl, ImageTextures& images, TextCache& texts)
    : gl_(gl), images_(images), texts_(texts) {}

WorldView::~WorldView() {
    still_.reset();
    for (GLuint b : {frameVertices_, frameIndices_, snowCorners_})
        if (b) gl_.DeleteBuffers(1, &b);
    for (GLuint v : {frameVao_, emptyVao_, snowVao_})
        if (v) gl_.DeleteVertexArrays(1, &v);
    for (const Program& p : programs_)
        if (p.id) gl_.DeleteProgram(p.id);
    for (GLuint p : {skyProgram_, snowProgram_})
        if (p) gl_.DeleteProgram(p);
}

std::optional<std::string> WorldView::init() {
    std::string error;
    for (unsigned flags : kPrograms) {
        Program& p = programs_[flags];
        p.id = gl_.program(withFlags(flags, kVertex).c_str(), withFlags(flags, kFragment).c_str(),
                           error);
        if (!p.id) return error;
        p.viewProjection = gl_.GetUniformLocation(p.id, "viewProjection");
        p.eye = gl_.GetUniformLocation(p.id, "eye");
        p.fog = gl_.GetUniformLocation(p.id, "fog");
        p.time = gl_.GetUniformLocation(p.id, "time");
        gl_.UseProgram(p.id);
        gl_.Uniform1i(gl_.GetUniformLocation(p.id, "image"), 0);
    }
    skyProgram_ = gl_.program(kSkyVertex, kSkyFragment, error);
    if (skyProgram_) snowProgram_ = gl_.program(kSnowVertex, kSnowFragment, error);
    if (!snowProgram_) return error;
    skyTop_ = gl_.GetUniformLocation(skyProgram_, "top");
    skyHorizon_ = gl_.GetUniformLocation(skyProgram_, "horizon");
    snowViewProjection_ = gl_.GetUniformLocation(snowProgram_, "viewProjection");
    snowEye_ = gl_.GetUniformLocation(snowProgram_, "eye");
    snowTime_ = gl_.GetUniformLocation(snowProgram_, "time");

    for (std::size_t kind = 0; kind < shapes_.size(); ++kind)
        shapes_[kind] = indexed(shapeTriangles(static_cast<Mesh::Shape>(kind)));
    quad_ = indexed({{-0.5f, -0.5f, 0, 0, 0, -1, 0, 1},
                     {0.5f, 0.5f, 0, 0, 0, -1, 1, 0},
                     {0.5f, -0.5f, 0, 0, 0, -1, 1, 1},
                     {-0.5f, -0.5f, 0, 0, 0, -1, 0, 1},
                     {-0.5f, 0.5f, 0, 0, 0, -1, 0, 0},
                     {0.5f, 0.5f, 0, 0, 0, -1, 1, 0}});
    still_ = std::make_unique<StillBatch>(gl_, shapes_, images_);
    placedVertexArray(gl_, frameVao_, frameVertices_, frameIndices_);
    gl_.GenVertexArrays(1, &emptyVao_);

    // The flakes: each a square of two triangles with its seed at every corner, made once.
    gl_.vertexArray({2, 4}, snowVao_, snowCorners_);
    const float square[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    std::vector<float> corners;
    corners.reserve(kFlakes * 6 * 6);
    std::uint32_t state = 0x9e3779b9u;
    for (int flake = 0; flake < kFlakes; ++flake) {
        float seed[4];
        for (float& s : seed) {
            state = state * 1664525u + 1013904223u;
            s = static_cast<float>(state >> 8) / 16777216.0f;
        }
        for (const auto& c : square)
            corners.insert(corners.end(), {c[0], c[1], seed[0], seed[1], seed[2], seed[3]});
    }
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                   corners.data(), GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
    return std::nullopt;
}

void WorldView::add(const Mesh& mesh, const Place& place) {
    if (mesh.pattern == Mesh::Pattern::Snow) winter_ = true;
    if (mesh.shadow > 0) shadows_.push_back({place.position, mesh.shadow});
    if (mesh.model) {
        if (!mesh.label.empty()) labels_.push_back({&mesh, place, -1});
        return;
    }
    if (mesh.shape == Mesh::Shape::Plane && (!groundSeen_ || place.position.y < ground_))
        ground_ = place.position.y, groundSeen_ = true;
    const float reach = reachOf(shapes_[static_cast<std::size_t>(mesh.shape)].radius, place);
    // A label floats just off the faces: a little room around the shape keeps it.
    if (!view_.seen(place.position, reach * 1.1f + 0.05f)) return;
    if (!mesh.label.empty()) labels_.push_back({&mesh, place, -1});
    const GLuint image = mesh.texture ? images_.get(mesh.texture.get()) : 0;
    const Part part{&mesh, place, image};
    if (mesh.pattern == Mesh::Pattern::Snow)
        snowy_.push_back(part);
    else if (image)
        textured_.push_back(part);
    else
        lit_.push_back(part);
}

void WorldView::use(unsigned program) {
    Program& p = programs_[program];
    if (current_ != p.id) gl_.UseProgram(current_ = p.id);
    if (p.frame == frame_) return;
    p.frame = frame_;
    gl_.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection_);
    gl_.Uniform3f(p.eye, eye_.x, eye_.y, eye_.z);
    gl_.Uniform4f(p.fog, fog_.r, fog_.g, fog_.b, fog_.a);
    gl_.Uniform1f(p.time, seconds_);
}

GLuint WorldView::range(unsigned program, GLuint texture, GLuint first) {
    ranges_.push_back({program, texture, first, static_cast<GLuint>(indices_.size()) - first});
    return static_cast<GLuint>(ranges_.size() - 1);
}

void WorldView::drawRange(const Range& r) {
    if (r.count == 0) return;
    use(r.program);
    if (r.texture) gl_.BindTexture(GL_TEXTURE_2D, r.texture);
    gl_.BindVertexArray(frameVao_);
    gl_.DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.first) * sizeof(GLuint)));
    ++drawCalls_;
}

void WorldView::draw(Engine& engine, int viewportWidth, int viewportHeight) {
    drawCalls_ = 0;
    ++frame_;
    current_ = 0;
    Camera* camera = Camera::current(engine);
    const Color sky = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1};
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewportWidth <= 0 || viewportHeight <= 0) return;
    seconds_ = static_cast<float>(engine.time().unscaledTime());

    const Object& eye = camera->object();
    eye_ = eye.worldPosition();
    const float tanHalf = std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const Mat4 viewProjection =
        projection(camera->fieldOfView,
                   static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight)) *
        view(eye_, eye.worldRotation());
    std::copy(std::begin(viewProjection.m), std::end(viewProjection.m), viewProjection_);
    // The view's six sides, facing in (rows of the matrix added and taken from its last).
    for (std::size_t i = 0; i < 6; ++i) {
        const int row = static_cast<int>(i / 2);
        const float sign = i % 2 ? -1.0f : 1.0f;
        auto& plane = view_.planes[i];
        for (int c = 0; c < 4; ++c)
            plane[static_cast<std::size_t>(c)] =
                viewProjection.at(3, c) + sign * viewProjection.at(row, c);
        const float len =
            std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (float& v : plane) v /= len;
    }

    lit_.clear(), textured_.clear(), snowy_.clear(), labels_.clear(), shadows_.clear();
    still_->update(engine);
    winter_ = still_->winter();
    groundSeen_ = still_->lowestPlane(ground_);
    still_->forEachShadow([&](const Shadow& s) { shadows_.push_back(s); });
    still_->forEachLabel([&](const Label& l) {
        if (l.reach < 0 || view_.seen(l.place.position, l.reach)) labels_.push_back(l);
    });
    for (Mesh* mesh : engine.meshes().items())
        if (!still_->holds(mesh))
            forEachPart(*mesh, placeOf(mesh->object()),
                        [this](const Mesh& m, const Place& place) { add(m, place); });
    fog_ = {sky.r, sky.g, sky.b, winter_ ? 0.85f : 0.0f};

    // Everything but the still meshes, placed into this frame's buffer in the order it is drawn.
    vertices_.clear(), indices_.clear(), ranges_.clear();
    const auto place = [&](const IndexedShape& shape, const Place& at, const Looks& looks,
                           bool twoSided) {
        placeShape(shape, at, looks, twoSided, vertices_, indices_);
    };
    const auto placePart = [&](const Part& p) {
        place(shapes_[static_cast<std::size_t>(p.mesh->shape)], p.place, looksOf(*p.mesh),
              p.mesh->shape == Mesh::Shape::Plane);
    };
    auto first = static_cast<GLuint>(indices_.size());
    for (const Part& p : lit_) placePart(p);
    const GLuint lit = range(kLit, 0, first);
    // A mesh with an image (or of snow, the large ground) is drawn alone, its image bound.
    const auto alone = static_cast<GLuint>(ranges_.size());
    for (const std::vector<Part>* parts : {&textured_, &snowy_})
        for (const Part& p : *parts) {
            first = static_cast<GLuint>(indices_.size());
            placePart(p);
            range((parts == &snowy_ ? kSnow : kLit) | (p.texture ? kTextured : 0), p.texture,
                  first);
        }
    const auto alone_end = static_cast<GLuint>(ranges_.size());
    first = static_cast<GLuint>(indices_.size());
    if (groundSeen_)
        for (const Shadow& s : shadows_) {
            const Vec3 at{s.at.x, ground_ + 0.02f, s.at.z};
            if (s.at.y < ground_ || !view_.seen(at, 1.5f * s.radius)) continue;
            place(shapes_[static_cast<std::size_t>(Mesh::Shape::Plane)],
                  {at, Quat::identity(), {2 * s.radius, 1, 2 * s.radius}},
                  {.color = {0.1f, 0.12f, 0.2f, 1}, .pattern = kShadowPattern}, false);
        }
    const GLuint shadowRange = range(kShadow, 0, first);
    const auto labels = static_cast<GLuint>(ranges_.size());
    placeLabels();
    const auto labels_end = static_cast<GLuint>(ranges_.size());

    gl_.BindVertexArray(frameVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, frameVertices_);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(vertices_.size() * sizeof(PlacedVertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)), indices_.data(),
                   GL_STREAM_DRAW);

    // Opaque meshes first, the ground (snow) last of them. Faces turned away are not drawn:
    // the world is left-handed (z along the view), so a face turned to the camera runs
    // clockwise on the screen.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Enable(GL_CULL_FACE);
    gl_.FrontFace(GL_CW);
    gl_.ActiveTexture(GL_TEXTURE0);
    use(kLit);
    drawCalls_ += still_->draw(view_, eye_, static_cast<float>(viewportHeight) / 2 / tanHalf);
    drawRange(ranges_[lit]);
    for (GLuint r = alone; r < alone_end; ++r) drawRange(ranges_[r]);
    gl_.Disable(GL_CULL_FACE);
    gl_.FrontFace(GL_CCW);

    // A winter sky deepens upwards where nothing stands before it; other scenes keep their
    // plain background.
    if (winter_) {
        gl_.UseProgram(current_ = skyProgram_);
        gl_.Uniform3f(skyHorizon_, sky.r, sky.g, sky.b);
        gl_.Uniform3f(skyTop_, sky.r * 0.45f, sky.g * 0.55f, std::min(1.0f, sky.b * 0.9f + 0.08f));
        gl_.DepthFunc(GL_LEQUAL);
        gl_.BindVertexArray(emptyVao_);
        gl_.DepthMask(GL_FALSE);
        gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl_.DepthFunc(GL_LESS);
        ++drawCalls_;
    }

    // Shadows, snow and labels are seen through where they fade out.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    drawRange(ranges_[shadowRange]);
    for (GLuint r = labels; r < labels_end; ++r) drawRange(ranges_[r]);
    if (winter_) {
        gl_.UseProgram(current_ = snowProgram_);
        gl_.UniformMatrix4fv(snowViewProjection_, 1, GL_FALSE, viewProjection_);
        gl_.Uniform3f(snowEye_, eye_.x, eye_.y, eye_.z);
        gl_.Uniform1f(snowTime_, seconds_);
        gl_.BindVertexArray(snowVao_);
        gl_.DrawArrays(GL_TRIANGLES, 0, kFlakes * 6);
        ++drawCalls_;
    }
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_DEPTH_TEST);
}

// The labels: each text on a plate, fitted inside the front of its mesh's box and mirrored
// onto its back so that it reads from behind too. Every plate in one range, then each text's
// two sides with its image.
void WorldView::placeLabels() {
    for (const bool text : {false, true}) {
        const auto plates = static_cast<GLuint>(indices_.size());
        for (const Label& l : labels_) {
            const Mesh& mesh = *l.mesh;
            const auto& t = texts_.get(mesh.label, {}, kLabelTextSize);
            if (!t.texture || t.width <= 0 || t.height <= 0) continue;
            const Vec3 s = l.place.scale;
            const float faceW = std::abs(s.x), faceH = std::abs(s.y);
            const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
            const float fit = std::min(faceW * 0.88f / w, faceH * 0.8f / h);
            const Color ink = mesh.labelColor;
            const bool darkInk = 0.3f * ink.r + 0.6f * ink.g + 0.1f * ink.b < 0.5f;
            const Color plate = darkInk ? Color{1, 0.97f, 0.88f, 1} : Color{0.12f, 0.3f, 0.16f, 1};
            const Vec3 size = text ? Vec3{w * fit, h * fit, 1}
                                   : Vec3{w * fit + faceH * 0.12f, h * fit + faceH * 0.1f, 1};
            const Vec3 out = l.place.rotation.rotate({0, 0, 1});
            const float lift = std::abs(s.z) / 2 + kLabelLift + (text ? 0.01f : 0);
            const auto first = static_cast<GLuint>(indices_.size());
            for (const float side : {-1.0f, 1.0f}) {
                // The back's quad is turned half round, so its text reads from behind.
                const Quat turned =
                    side < 0 ? l.place.rotation : l.place.rotation * Quat{0, 1, 0, 0};
                placeShape(quad_, {l.place.position + out * (side * lift), turned, size},
                           {.color = text ? ink : plate, .unlit = true}, false, vertices_,
                           indices_);
            }
            if (text) range(kTextured, t.texture, first);
        }
        if (!text) range(kLit, 0, plates);
    }
}

}  // namespace engine::gl
