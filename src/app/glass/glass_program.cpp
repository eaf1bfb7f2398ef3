// Building, deleting and releasing the blur's OpenGL objects.

// libepoxy first: it refuses to follow another GL header.
#include <epoxy/gl.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/glass/glass_build.hpp"
#include "app/glass/glass_renderer.hpp"

namespace app::glass {

namespace {

// The driver's log as one line: its lines joined with "; ".
std::string one_line(std::string_view log) {
    std::string line;
    while (!log.empty()) {
        // On the last line find returns npos, and substr(0, npos) takes the rest of the log.
        const std::size_t end = log.find('\n');
        std::string_view part = log.substr(0, end);
        // Dropping the trailing '\r' handles logs with CRLF line ends.
        while (!part.empty() && (part.back() == '\r' || part.back() == ' ' || part.back() == '\t'))
            part.remove_suffix(1);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        // Blank lines are skipped, so "a\r\n\n  b\n" becomes "a; b" with no empty parts.
        if (!part.empty()) {
            if (!line.empty()) line += "; ";
            line += part;
        }
        // npos means that part was the last line, so the log becomes empty and the loop ends.
        log = end == std::string_view::npos ? std::string_view{} : log.substr(end + 1);
    }
    return line;
}

void report(std::string_view prefix, std::string_view log) {
    // The message goes out in one fputs call, newline included.
    const std::string message = std::string(prefix) + one_line(log) + "\n";
    std::fputs(message.c_str(), stderr);
}

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null; written does not, so the resize trims it.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    GLsizei written = 0;
    if (length > 0) glGetShaderInfoLog(shader, length, &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    GLsizei written = 0;
    if (length > 0) glGetProgramInfoLog(program, length, &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

std::string_view version_header() {
    // Desktop contexts get GLSL 3.30 core. ES 3.0 has no default float precision in fragment
    // shaders, so the header sets one.
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// Compiles one stage and attaches it; 0 after a failure (reported when the
// compiler said why).
GLuint attach_stage(GLuint program, GLenum type, const std::string& body) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) return 0;
    // Passing nullptr for lengths makes glShaderSource read the text as null-terminated.
    const std::string source = std::string(version_header()) + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        report("Inkvale glass shader unavailable: ", shader_log(shader));
        glDeleteShader(shader);
        return 0;
    }
    // The shader name is returned so the caller can delete it once linking is done.
    glAttachShader(program, shader);
    return shader;
}

GLuint link_program(const GlassShaders& shaders) {
    const GLuint program = glCreateProgram();
    if (program == 0) return 0;
    bool linked = false;
    const GLuint vertex = attach_stage(program, GL_VERTEX_SHADER, shaders.vertex);
    // The fragment stage is compiled only after the vertex stage succeeds; otherwise it stays 0
    // and linking is skipped.
    const GLuint fragment = vertex != 0 ? attach_stage(program, GL_FRAGMENT_SHADER, shaders.fragment) : 0;
    if (fragment != 0) {
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        linked = status == GL_TRUE;
        if (!linked) report("Inkvale glass program unavailable: ", program_log(program));
    }
    // Deleting a shader that is still attached only marks it; OpenGL frees it with the program.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    // linked is still false after a failed compile, so the program is deleted then too.
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

void build_glass(GlassRenderer& renderer) {
    GlassReady ready;
    ready.program = link_program(renderer.shaders);
    // Every failure stores GlassUnavailable, which is never built again.
    if (ready.program == 0) {
        renderer.state = GlassUnavailable{};
        return;
    }
    glGenVertexArrays(1, &ready.vertex_array);
    glGenTextures(1, &ready.texture_a);
    glGenFramebuffers(1, &ready.framebuffer_a);
    glGenTextures(1, &ready.texture_b);
    glGenFramebuffers(1, &ready.framebuffer_b);
    // A single missing name drops the whole set, program included.
    if (ready.vertex_array == 0 || ready.texture_a == 0 || ready.framebuffer_a == 0 || ready.texture_b == 0 ||
        ready.framebuffer_b == 0) {
        delete_glass_objects(ready);
        renderer.state = GlassUnavailable{};
        return;
    }
    // A uniform the program lacks gets location -1, and OpenGL ignores glUniform calls to -1.
    const auto location = [&](const char* name) { return glGetUniformLocation(ready.program, name); };
    ready.u_texture = location("u_texture");
    ready.u_step = location("u_step");
    ready.u_origin = location("u_origin");
    ready.u_extent = location("u_extent");
    ready.u_panel = location("u_panel");
    ready.u_radius = location("u_radius");
    renderer.state = std::move(ready);
}

void delete_glass_objects(const GlassReady& ready) {
    // Deleting name 0 is ignored, so a half-built set goes the same way.
    glDeleteTextures(1, &ready.texture_a);
    glDeleteTextures(1, &ready.texture_b);
    glDeleteFramebuffers(1, &ready.framebuffer_a);
    glDeleteFramebuffers(1, &ready.framebuffer_b);
    glDeleteVertexArrays(1, &ready.vertex_array);
    glDeleteProgram(ready.program);
}

GlassRendererHandle make_glass_renderer(GlassShaders shaders) {
    auto renderer = std::make_shared<GlassRenderer>();
    renderer->shaders = std::move(shaders);
    return renderer;
}

void release_glass_renderer(GlassRenderer& renderer) {
    // Holding the lock keeps a paint callback from using the objects while they are deleted.
    const std::lock_guard lock(renderer.mutex);
    // Only the Ready state owns objects. Every state ends up Unavailable, so nothing is built
    // after release.
    if (const GlassReady* ready = std::get_if<GlassReady>(&renderer.state)) delete_glass_objects(*ready);
    renderer.state = GlassUnavailable{};
}

}  // namespace app::glass
