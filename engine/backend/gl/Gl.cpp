/*
 * Fetches the OpenGL entry points through a lookup the caller supplies, and wraps the longer call
 * sequences for building a program, a texture and a vertex layout. load must succeed before the
 * other methods run, because they call through pointers that start out null. The GL names they
 * hand back belong to the caller, who has to delete them. texture and vertexArray also change the
 * context's bindings and leave them changed.
 */
#include "engine/backend/gl/Gl.h"

#include <cstdint>
#include <numeric>

namespace engine::gl {

namespace {
#ifdef __EMSCRIPTEN__
// A version directive has to come before anything else in a shader, so this is passed as the first
// source string. The newline at its end keeps the caller's source off the directive's line.
constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kShaderHeader = "#version 330 core\n";
#endif
}  // namespace

std::optional<std::string> Gl::load(void* (*lookup)(const char* name)) {
// Expands to one assignment and one test per listed function; for Clear it looks up "glClear". The
// first null returns at once, so after an error the pointers further down the list are still null.
#define XP_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(lookup("gl" #name)); \
    if (!name) return std::string("the OpenGL driver lacks gl" #name);
    XP_GL_FUNCTIONS(XP_GL_LOAD)
#undef XP_GL_LOAD
    return std::nullopt;
}

GLuint Gl::program(const char* vertex, const char* fragment, std::string& error) const {
    // Gives back a compiled shader, or 0 after storing the log in error and deleting the shader,
    // so a failure leaves no shader behind. Logs are cut to 1023 characters plus the terminator.
    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = CreateShader(kind);
        const char* parts[] = {kShaderHeader, source};
        ShaderSource(shader, 2, parts, nullptr);
        CompileShader(shader);
        GLint ok = 0;
        GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) return shader;
        char log[1024] = {};
        GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        DeleteShader(shader);
        return 0;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    // The fragment shader is skipped when the vertex shader failed, so error keeps the vertex
    // shader's message. A zero fs therefore stands for either failure.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!fs) {
        if (vs) DeleteShader(vs);
        return 0;
    }
    const GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    LinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps working and the shaders
    // go away with it. Doing this before the link check covers both outcomes.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[1024] = {};
    GetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    DeleteProgram(p);
    return 0;
}

GLuint Gl::texture(int width, int height, const void* rgba) const {
    GLuint t = 0;
    GenTextures(1, &t);
    BindTexture(GL_TEXTURE_2D, t);
    // Rows are read as tightly packed bytes. This is context state, not texture state, and it
    // stays set after the return.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps; without this
    // setting the texture would be incomplete and could not be sampled properly.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void Gl::vertexArray(std::initializer_list<GLint> sizes, GLuint& vao, GLuint& vbo) const {
    GenVertexArrays(1, &vao);
    BindVertexArray(vao);
    GenBuffers(1, &vbo);
    BindBuffer(GL_ARRAY_BUFFER, vbo);
    // For sizes {3, 3, 2} the stride is 8 floats, 32 bytes, and the attributes start at bytes 0,
    // 12 and 24.
    const auto stride =
        static_cast<GLsizei>(std::accumulate(sizes.begin(), sizes.end(), 0) * sizeof(float));
    GLuint index = 0;
    std::uintptr_t offset = 0;
    for (GLint size : sizes) {
        // The attribute records the buffer bound at this moment, so the vertex buffer must be
        // bound before the loop. The buffer has no storage yet; the caller uploads the vertices.
        VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
        EnableVertexAttribArray(index++);
        offset += static_cast<std::uintptr_t>(size) * sizeof(float);
    }
}

}  // namespace engine::gl
