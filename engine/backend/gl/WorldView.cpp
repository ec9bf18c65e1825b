#include "engine/backend/gl/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/backend/gl/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"

namespace engine::gl {

namespace {

constexpr float kNear = 0.1f, kFar = 2000.0f;
constexpr int kModelDepth = 8;  // models inside models, at most; a model naming itself stops
constexpr int kFlakes = 1500;
constexpr int kLabelTextSize = 64;   // pixels the label's text is rendered at
constexpr float kLabelLift = 0.03f;  // how far in front of its face a label floats
constexpr std::size_t kLabelQuad = 7;
static_assert(sizeof(ShapeVertex) == 8 * sizeof(float), "the vertex array reads packed floats");

// A mesh's colours and extras are the same over all of it: passed flat, not interpolated.
const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec3 normal0;
layout(location = 8) in vec3 normal1;
layout(location = 9) in vec3 normal2;
layout(location = 10) in vec4 color;
layout(location = 11) in vec4 color2;
layout(location = 12) in vec4 extra;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
out vec2 texCoord;
flat out vec4 first;
flat out vec4 second;
flat out vec4 more;
void main() {
    vec4 world = mat4(model0, model1, model2, model3) * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    worldPosition = world.xyz;
    worldNormal = mat3(normal0, normal1, normal2) * normal;
    texCoord = uv;
    first = color;
    second = color2;
    more = extra;
}
)";

// extra: x the pattern (1 stripes, 2 rings, 3 snow, 4 a soft shadow), y the glow, z the
// twinkle's phase, w 1 for unlit (labels).
const char* kFragment = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;
flat in vec4 first;
flat in vec4 second;
flat in vec4 more;
uniform bool useTexture;
uniform sampler2D image;
uniform vec3 eye;
uniform vec4 fog;
uniform float time;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    vec4 base = useTexture ? first * texture(image, texCoord) : first;
    float pattern = more.x;
    if (pattern > 0.5 && pattern < 1.5) {
        base = mix(base, second, step(0.5, fract(texCoord.x * 8.0)));
    } else if (pattern > 1.5 && pattern < 2.5) {
        base = mix(base, second, step(0.5, fract(texCoord.y * 6.0)));
    } else if (pattern > 2.5 && pattern < 3.5) {
        vec2 cell = floor(worldPosition.xz * 0.5);
        vec2 f = fract(worldPosition.xz * 0.5);
        f = f * f * (3.0 - 2.0 * f);
        float drift = mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), f.x),
                          mix(hash(cell + vec2(0.0, 1.0)), hash(cell + vec2(1.0, 1.0)), f.x), f.y);
        base.rgb = mix(base.rgb, second.rgb, 0.6 * drift);
        if (hash(floor(worldPosition.xz * 16.0)) > 0.993) base.rgb = vec3(1.0);
    } else if (pattern > 3.5) {
        float d = length(texCoord - vec2(0.5)) * 2.0;
        base = vec4(0.1, 0.12, 0.2, 0.4 * (1.0 - smoothstep(0.3, 1.0, d)));
    }
    vec3 light = normalize(vec3(0.35, 1.0, -0.45));
    float lit = 0.45 + 0.55 * max(dot(normalize(worldNormal), light), 0.0);
    vec3 rgb = more.w > 0.5 ? base.rgb : base.rgb * lit;
    if (more.y > 0.0) {
        float twinkle = 0.65 + 0.35 * sin(time * 3.0 + more.z);
        rgb = mix(rgb, min(base.rgb * twinkle * 1.4, vec3(1.0)), more.y);
    }
    float haze = fog.a * smoothstep(55.0, 150.0, distance(worldPosition, eye));
    fragColor = vec4(mix(rgb, fog.rgb, haze), base.a);
}
)";

// The sky: the camera's background at the horizon (the lower part of the view), deepening
// towards the top.
const char* kSkyVertex = R"(
out float height;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    height = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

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

const char* kSnowFragment = R"(
in vec2 spot;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.5, 1.0, length(spot));
    fragColor = vec4(1.0, 1.0, 1.0, 0.9 * a);
}
)";

// Column-major 4x4 matrices, as GL reads them.
struct Mat4 {
    float m[16] = {};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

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
        r.at(row, 0) = a[row].x, r.at(row, 1) = a[row].y, r.at(row, 2) = a[row].z;
        r.at(row, 3) = -dot(a[row], position);
    }
    r.at(3, 3) = 1;
    return r;
}

// Camera space (looking along +z) to clip space.
Mat4 projection(float fieldOfView, float aspect) {
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (kFar + kNear) / (kFar - kNear);
    r.at(2, 3) = -2 * kFar * kNear / (kFar - kNear);
    r.at(3, 2) = 1;
    return r;
}

// The model matrix from a place's axes and scale; normals take the inverse scale, so squashed
// shapes still light the right way (a flat axis, such as a plane's height, keeps its normal).
void fill(float model[16], float normal[9], Vec3 position, const Vec3 a[3], Vec3 scale) {
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c) {
        model[c * 4] = a[c].x * s[c], model[c * 4 + 1] = a[c].y * s[c],
                  model[c * 4 + 2] = a[c].z * s[c], model[c * 4 + 3] = 0;
        const float inv = s[c] != 0 ? 1 / s[c] : 1;
        normal[c * 3] = a[c].x * inv, normal[c * 3 + 1] = a[c].y * inv,
                   normal[c * 3 + 2] = a[c].z * inv;
    }
    model[12] = position.x, model[13] = position.y, model[14] = position.z, model[15] = 1;
}

void put(float out[4], Color c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Stable per place, so a light keeps its own rhythm as it moves.
float phase(Vec3 p) {
    const float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.5453f;
    return (h - std::floor(h)) * 6.2831853f;
}

}  // namespace

WorldView::~WorldView() {
    for (Shape& s : shapes_) {
        if (s.vbo) gl_.DeleteBuffers(1, &s.vbo);
        if (s.ibo) gl_.DeleteBuffers(1, &s.ibo);
        if (s.vao) gl_.DeleteVertexArrays(1, &s.vao);
    }
    for (GLuint b : {instances_, snowQuad_, snowSeeds_})
        if (b) gl_.DeleteBuffers(1, &b);
    for (GLuint v : {emptyVao_, snowVao_})
        if (v) gl_.DeleteVertexArrays(1, &v);
    for (GLuint p : {program_, skyProgram_, snowProgram_})
        if (p) gl_.DeleteProgram(p);
}

std::optional<std::string> WorldView::init() {
    std::string error;
    program_ = gl_.program(kVertex, kFragment, error);
    if (program_) skyProgram_ = gl_.program(kSkyVertex, kSkyFragment, error);
    if (skyProgram_) snowProgram_ = gl_.program(kSnowVertex, kSnowFragment, error);
    if (!snowProgram_) return error;
    viewProjection_ = gl_.GetUniformLocation(program_, "viewProjection");
    eye_ = gl_.GetUniformLocation(program_, "eye");
    fog_ = gl_.GetUniformLocation(program_, "fog");
    time_ = gl_.GetUniformLocation(program_, "time");
    useTexture_ = gl_.GetUniformLocation(program_, "useTexture");
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "image"), 0);
    skyTop_ = gl_.GetUniformLocation(skyProgram_, "top");
    skyHorizon_ = gl_.GetUniformLocation(skyProgram_, "horizon");
    snowViewProjection_ = gl_.GetUniformLocation(snowProgram_, "viewProjection");
    snowEye_ = gl_.GetUniformLocation(snowProgram_, "eye");
    snowTime_ = gl_.GetUniformLocation(snowProgram_, "time");

    gl_.GenBuffers(1, &instances_);
    for (std::size_t kind = 0; kind < shapes_.size(); ++kind) {
        // The last one: an upright square facing -z, for labels.
        const auto vertices =
            kind < kLabelQuad
                ? shapeTriangles(static_cast<Mesh::Shape>(kind))
                : std::vector<ShapeVertex>{
                      {-0.5f, -0.5f, 0, 0, 0, -1, 0, 1}, {0.5f, -0.5f, 0, 0, 0, -1, 1, 1},
                      {0.5f, 0.5f, 0, 0, 0, -1, 1, 0},   {-0.5f, -0.5f, 0, 0, 0, -1, 0, 1},
                      {0.5f, 0.5f, 0, 0, 0, -1, 1, 0},   {-0.5f, 0.5f, 0, 0, 0, -1, 0, 0}};
        // Corners the triangles share are stored once and named by index: the driver shades
        // each once, not once per triangle.
        std::vector<ShapeVertex> corners;
        std::vector<std::uint16_t> indices;
        for (const ShapeVertex& v : vertices) {
            const auto same = std::find_if(corners.begin(), corners.end(), [&](const auto& c) {
                return std::memcmp(&c, &v, sizeof v) == 0;
            });
            indices.push_back(static_cast<std::uint16_t>(same - corners.begin()));
            if (same == corners.end()) corners.push_back(v);
        }
        Shape& s = shapes_[kind];
        gl_.vertexArray({3, 3, 2}, s.vao, s.vbo);  // position, normal, texture coordinates
        gl_.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(corners.size() * sizeof(ShapeVertex)),
                       corners.data(), GL_STATIC_DRAW);
        gl_.GenBuffers(1, &s.ibo);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);  // kept by the vertex array
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                       indices.data(), GL_STATIC_DRAW);
        s.count = static_cast<GLsizei>(indices.size());
        for (const ShapeVertex& v : corners)
            radius_[kind] = std::max(radius_[kind], std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
        for (GLuint a = 3; a <= 12; ++a) {
            gl_.EnableVertexAttribArray(a);
            gl_.VertexAttribDivisor(a, 1);
        }
    }
    gl_.GenVertexArrays(1, &emptyVao_);

    // The flakes' square and their seeds, made once.
    gl_.vertexArray({2}, snowVao_, snowQuad_);
    const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    std::vector<float> seeds(kFlakes * 4);
    std::uint32_t state = 0x9e3779b9u;
    for (float& s : seeds) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f;
    }
    gl_.GenBuffers(1, &snowSeeds_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, snowSeeds_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(seeds.size() * sizeof(float)),
                   seeds.data(), GL_STATIC_DRAW);
    gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribDivisor(1, 1);
    gl_.BindVertexArray(0);
    return std::nullopt;
}

void WorldView::add(const Mesh& mesh, const Place& place, int depth) {
    if (mesh.pattern == Mesh::Pattern::Snow) winter_ = true;
    if (mesh.model) {
        if (mesh.shadow > 0)
            shadows_.push_back({place.position.x, place.position.y, place.position.z, mesh.shadow});
        if (!mesh.label.empty()) labels_.push_back({&mesh, place});
        if (const Object* model = mesh.model.get(); model && depth < kModelDepth)
            addTree(*model,
                    {place.position, place.rotation * model->localRotation(), model->localScale()},
                    depth + 1);
        return;
    }
    if (mesh.shape == Mesh::Shape::Plane && (!groundSeen_ || place.position.y < ground_))
        ground_ = place.position.y, groundSeen_ = true;
    if (mesh.shadow > 0)
        shadows_.push_back({place.position.x, place.position.y, place.position.z, mesh.shadow});
    const float size =
        std::max({std::abs(place.scale.x), std::abs(place.scale.y), std::abs(place.scale.z)});
    const float radius = radius_[static_cast<std::size_t>(mesh.shape)] * size;
    // A label floats just off the faces: a little room around the shape keeps it.
    if (!seen(place.position, radius * 1.1f + 0.05f)) return;
    if (!mesh.label.empty()) labels_.push_back({&mesh, place});
    Instance in{};
    Vec3 a[3];
    axes(place.rotation, a);
    fill(in.model, in.normal, place.position, a, place.scale);
    const Texture* texture = mesh.texture.get();
    put(in.color, texture ? times(mesh.color, texture->color) : mesh.color);
    put(in.color2, mesh.color2);
    in.extra[0] = static_cast<float>(mesh.pattern);
    in.extra[1] = std::clamp(mesh.glow, 0.0f, 1.0f);
    in.extra[2] = phase(place.position);
    if (texture && images_.get(texture)) {
        textured_.push_back({texture, static_cast<int>(mesh.shape), in});
        return;
    }
    batches_[static_cast<std::size_t>(mesh.shape)].push_back(in);
}

bool WorldView::seen(Vec3 centre, float radius) const {
    for (const auto& p : planes_)
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    return true;
}

void WorldView::addTree(const Object& part, const Place& place, int depth) {
    for (const auto& c : part.components())
        if (const auto* mesh = dynamic_cast<const Mesh*>(c.get()); mesh && mesh->enabled())
            add(*mesh, place, depth);
    for (const Object* child : part.children()) {
        if (!child->switchedOn()) continue;
        addTree(*child,
                {place.position + place.rotation.rotate(child->localPosition() * place.scale),
                 place.rotation * child->localRotation(), place.scale * child->localScale()},
                depth);
    }
}

void WorldView::drawBatch(int shape, const std::vector<Instance>& batch) {
    if (batch.empty()) return;
    const Shape& s = shapes_[static_cast<std::size_t>(shape)];
    gl_.BindVertexArray(s.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)),
                   batch.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(Instance);
    const GLint sizes[10] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 4};
    std::uintptr_t offset = 0;
    for (GLuint i = 0; i < 10; ++i) {
        gl_.VertexAttribPointer(3 + i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
        offset += static_cast<std::uintptr_t>(sizes[i]) * sizeof(float);
    }
    gl_.DrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(batch.size()));
    ++drawCalls_;
}

void WorldView::draw(Engine& engine, int viewportWidth, int viewportHeight) {
    drawCalls_ = 0;
    Camera* camera = Camera::current(engine);
    const Color sky = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1};
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewportWidth <= 0 || viewportHeight <= 0) return;
    seconds_ = static_cast<float>(engine.time().unscaledTime());

    const Object& eye = camera->object();
    const Vec3 at = eye.worldPosition();
    Mat4 viewProjection = projection(camera->fieldOfView, static_cast<float>(viewportWidth) /
                                                              static_cast<float>(viewportHeight)) *
                          view(at, eye.worldRotation());
    // The view's six sides, facing in (rows of the matrix added and taken from its last).
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            planes_[i][c] = viewProjection.at(3, c) + sign * viewProjection.at(row, c);
            if (c < 3) len += planes_[i][c] * planes_[i][c];
        }
        for (float& v : planes_[i]) v /= std::sqrt(len);
    }

    for (auto& b : batches_) b.clear();
    textured_.clear(), labels_.clear(), shadows_.clear(), shadowBatch_.clear();
    winter_ = false, groundSeen_ = false;
    engine.forEachActive<Mesh>([&](Mesh& mesh) {
        const Object& o = mesh.object();
        add(mesh, {o.worldPosition(), o.worldRotation(), o.worldScale()}, 0);
    });

    // A winter sky deepens upwards; other scenes keep their plain background.
    if (winter_) {
        gl_.UseProgram(skyProgram_);
        gl_.Uniform3f(skyHorizon_, sky.r, sky.g, sky.b);
        gl_.Uniform3f(skyTop_, sky.r * 0.45f, sky.g * 0.55f, std::min(1.0f, sky.b * 0.9f + 0.08f));
        gl_.BindVertexArray(emptyVao_);
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }

    gl_.Enable(GL_DEPTH_TEST);
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    gl_.Uniform3f(eye_, at.x, at.y, at.z);
    gl_.Uniform4f(fog_, sky.r, sky.g, sky.b, winter_ ? 0.85f : 0.0f);
    gl_.Uniform1f(time_, seconds_);
    gl_.Uniform1i(useTexture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    for (std::size_t shape = 0; shape < batches_.size(); ++shape)
        drawBatch(static_cast<int>(shape), batches_[shape]);
    // A mesh with an image is drawn alone, its image bound.
    gl_.Uniform1i(useTexture_, 1);
    for (const Textured& t : textured_) {
        gl_.BindTexture(GL_TEXTURE_2D, images_.get(t.texture));
        single_.assign(1, t.instance);
        drawBatch(t.shape, single_);
    }

    // Shadows, snow and labels are seen through where they fade out.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    gl_.Uniform1i(useTexture_, 0);
    if (groundSeen_) {
        for (const Shadow& s : shadows_) {
            if (s.y < ground_ || !seen({s.x, ground_, s.z}, 1.5f * s.radius)) continue;
            Instance in{};
            const Vec3 a[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            fill(in.model, in.normal, {s.x, ground_ + 0.02f, s.z}, a,
                 {2 * s.radius, 1, 2 * s.radius});
            in.extra[0] = 4;
            shadowBatch_.push_back(in);
        }
        drawBatch(static_cast<int>(Mesh::Shape::Plane), shadowBatch_);
    }
    textQuads_.clear(), plates_.clear();
    for (const Label& l : labels_) label(l);
    drawBatch(static_cast<int>(kLabelQuad), plates_);
    gl_.Uniform1i(useTexture_, 1);
    for (const TextQuads& q : textQuads_) {
        gl_.BindTexture(GL_TEXTURE_2D, q.texture);
        single_.assign({q.front, q.back});
        drawBatch(static_cast<int>(kLabelQuad), single_);
    }
    if (winter_) {
        gl_.UseProgram(snowProgram_);
        gl_.UniformMatrix4fv(snowViewProjection_, 1, GL_FALSE, viewProjection.m);
        gl_.Uniform3f(snowEye_, at.x, at.y, at.z);
        gl_.Uniform1f(snowTime_, seconds_);
        gl_.BindVertexArray(snowVao_);
        gl_.DrawArraysInstanced(GL_TRIANGLES, 0, 6, kFlakes);
        ++drawCalls_;
    }
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_DEPTH_TEST);
}

// The text on a plate, fitted inside the front of the mesh's box and mirrored onto its back so
// it reads from behind too: the plate goes to the plates' batch, the text's two sides are
// returned.
void WorldView::label(const Label& label) {
    const Mesh& mesh = *label.mesh;
    const auto& t = texts_.get(mesh.label, {}, kLabelTextSize);
    if (!t.texture || t.width <= 0 || t.height <= 0) return;
    const Vec3 s = label.place.scale;
    const float faceW = std::abs(s.x), faceH = std::abs(s.y);
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float fit = std::min(faceW * 0.88f / w, faceH * 0.8f / h);
    const Color ink = mesh.labelColor;
    const bool darkInk = 0.3f * ink.r + 0.6f * ink.g + 0.1f * ink.b < 0.5f;
    const Color plate = darkInk ? Color{1, 0.97f, 0.88f, 1} : Color{0.12f, 0.3f, 0.16f, 1};
    Vec3 a[3];
    axes(label.place.rotation, a);
    single_.clear();
    for (const float side : {-1.0f, 1.0f}) {
        // The back's x axis is turned round, so its text reads from behind.
        const Vec3 across[3] = {a[0] * -side, a[1], a[2] * -side};
        const float lift = std::abs(s.z) / 2 + kLabelLift;
        for (const bool text : {false, true}) {
            Instance in{};
            const Vec3 centre = label.place.position + a[2] * (side * (lift + (text ? 0.01f : 0)));
            const Vec3 size = text ? Vec3{w * fit, h * fit, 1}
                                   : Vec3{w * fit + faceH * 0.12f, h * fit + faceH * 0.1f, 1};
            fill(in.model, in.normal, centre, across, size);
            put(in.color, text ? ink : plate);
            in.extra[3] = 1;
            (text ? single_ : plates_).push_back(in);
        }
    }
    textQuads_.push_back({t.texture, single_[0], single_[1]});
}

}  // namespace engine::gl
