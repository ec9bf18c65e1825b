#include "engine/backend/gl/WorldView.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/backend/gl/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"

namespace engine::gl {

namespace {

constexpr float kNear = 0.1f, kFar = 2000.0f;
static_assert(sizeof(ShapeVertex) == 8 * sizeof(float), "the vertex array reads packed floats");

const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 mvp;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec2 texCoord;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    worldNormal = normalMatrix * normal;
    texCoord = uv;
}
)";

const char* kFragment = R"(
in vec3 worldNormal;
in vec2 texCoord;
uniform vec4 color;
uniform bool useTexture;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    vec3 light = normalize(vec3(0.35, 1.0, -0.45));
    float lit = 0.45 + 0.55 * max(dot(normalize(worldNormal), light), 0.0);
    vec4 base = useTexture ? color * texture(image, texCoord) : color;
    fragColor = vec4(base.rgb * lit, base.a);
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

// From the object's rotation axes and its scale along each.
Mat4 model(Vec3 position, const Vec3 a[3], const float s[3]) {
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = a[c].x * s[c];
        r.at(1, c) = a[c].y * s[c];
        r.at(2, c) = a[c].z * s[c];
    }
    r.at(0, 3) = position.x, r.at(1, 3) = position.y, r.at(2, 3) = position.z, r.at(3, 3) = 1;
    return r;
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

}  // namespace

WorldView::~WorldView() {
    for (Shape& s : shapes_) {
        if (s.vbo) gl_.DeleteBuffers(1, &s.vbo);
        if (s.vao) gl_.DeleteVertexArrays(1, &s.vao);
    }
    if (program_) gl_.DeleteProgram(program_);
}

std::optional<std::string> WorldView::init() {
    std::string error;
    program_ = gl_.program(kVertex, kFragment, error);
    if (!program_) return error;
    mvp_ = gl_.GetUniformLocation(program_, "mvp");
    normal_ = gl_.GetUniformLocation(program_, "normalMatrix");
    color_ = gl_.GetUniformLocation(program_, "color");
    useTexture_ = gl_.GetUniformLocation(program_, "useTexture");
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "image"), 0);

    for (Mesh::Shape kind :
         {Mesh::Shape::Box, Mesh::Shape::Sphere, Mesh::Shape::Cylinder, Mesh::Shape::Plane}) {
        const auto vertices = shapeTriangles(kind);
        Shape& s = shapes_[static_cast<std::size_t>(kind)];
        gl_.vertexArray({3, 3, 2}, s.vao, s.vbo);  // position, normal, texture coordinates
        gl_.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)),
                       vertices.data(), GL_STATIC_DRAW);
        s.count = static_cast<GLsizei>(vertices.size());
    }
    gl_.BindVertexArray(0);
    return std::nullopt;
}

void WorldView::draw(Engine& engine, int viewportWidth, int viewportHeight) {
    Camera* camera = Camera::current(engine);
    const Color sky = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1};
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewportWidth <= 0 || viewportHeight <= 0) return;

    const Object& eye = camera->object();
    const Mat4 viewProjection =
        projection(camera->fieldOfView,
                   static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight)) *
        view(eye.worldPosition(), eye.worldRotation());

    gl_.Enable(GL_DEPTH_TEST);
    gl_.UseProgram(program_);
    gl_.ActiveTexture(GL_TEXTURE0);
    engine.forEachActive<Mesh>([&](Mesh& mesh) {
        const Object& o = mesh.object();
        const Vec3 scale = o.worldScale();
        const float s[3] = {scale.x, scale.y, scale.z};
        Vec3 a[3];
        axes(o.worldRotation(), a);
        const Mat4 mvp = viewProjection * model(o.worldPosition(), a, s);
        // Normals take the inverse scale, so squashed shapes still light the right way (a flat
        // axis, such as a plane's height, keeps its normal as it is).
        float normal[9];
        for (int c = 0; c < 3; ++c) {
            const float inv = s[c] != 0 ? 1 / s[c] : 1;
            normal[c * 3] = a[c].x * inv, normal[c * 3 + 1] = a[c].y * inv,
                       normal[c * 3 + 2] = a[c].z * inv;
        }
        Color c = mesh.color;
        const Texture* texture = mesh.texture.get();
        if (texture)
            c = {c.r * texture->color.r, c.g * texture->color.g, c.b * texture->color.b,
                 c.a * texture->color.a};
        const GLuint image = images_.get(texture);
        gl_.UniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.m);
        gl_.UniformMatrix3fv(normal_, 1, GL_FALSE, normal);
        gl_.Uniform4f(color_, c.r, c.g, c.b, c.a);
        gl_.Uniform1i(useTexture_, image ? 1 : 0);
        gl_.BindTexture(GL_TEXTURE_2D, image);
        const Shape& shape = shapes_[static_cast<std::size_t>(mesh.shape)];
        gl_.BindVertexArray(shape.vao);
        gl_.DrawArrays(GL_TRIANGLES, 0, shape.count);
    });
    gl_.BindVertexArray(0);
    gl_.Disable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
