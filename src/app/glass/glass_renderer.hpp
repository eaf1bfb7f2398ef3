#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

namespace app::glass {

// The bodies of the blur's two shader stages; the version header for the
// context is put in front of each.
struct GlassShaders {
    std::string vertex;
    std::string fragment;
};

[[nodiscard]] GlassShaders default_glass_shaders();

// Nothing exists in OpenGL yet.
struct GlassNotBuilt {};

// The built program and its work textures (OpenGL names; GL stays out of
// this header). Uniform locations are -1 when the program has no such uniform.
struct GlassReady {
    std::uint32_t program = 0;
    std::uint32_t vertex_array = 0;
    std::uint32_t texture_a = 0;
    std::uint32_t framebuffer_a = 0;
    std::uint32_t texture_b = 0;
    std::uint32_t framebuffer_b = 0;
    std::int32_t work_width = 0;  // allocated texels, 0 until the first draw
    std::int32_t work_height = 0;
    std::int32_t u_texture = -1;
    std::int32_t u_step = -1;
    std::int32_t u_origin = -1;
    std::int32_t u_extent = -1;
    std::int32_t u_panel = -1;
    std::int32_t u_radius = -1;
};

// The effect failed once or was released; it is never built again.
struct GlassUnavailable {};

using GlassState = std::variant<GlassNotBuilt, GlassReady, GlassUnavailable>;

// The one blur renderer of the program, shared by the application, the
// surface style and every pending paint callback. All use is on the UI
// thread; the lock serialises the callbacks of a frame and the release.
struct GlassRenderer {
    std::mutex mutex;
    GlassState state;
    GlassShaders shaders = default_glass_shaders();
};

using GlassRendererHandle = std::shared_ptr<GlassRenderer>;

[[nodiscard]] GlassRendererHandle make_glass_renderer(GlassShaders shaders = default_glass_shaders());

// Deletes the program's objects (needs the renderer's OpenGL context current).
void delete_glass_objects(const GlassReady& ready);

// At exit, with the OpenGL context still current: deletes what was built and
// marks the renderer unavailable for good.
void release_glass_renderer(GlassRenderer& renderer);

}  // namespace app::glass
