#include "app/glass/glass_renderer.hpp"

namespace app::glass {

namespace {

// One triangle that covers the viewport; v_uv runs 0..1 across it from the
// bottom-left corner. No vertex inputs.
constexpr const char* vertex_body = R"(out vec2 v_uv;
void main() {
    vec2 position = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// A 9-tap Gaussian along u_step in five linear fetches, then, when u_panel is
// set, a rounded-rectangle mask with a soft 1.5-pixel edge. The output is
// premultiplied.
constexpr const char* fragment_body = R"(in vec2 v_uv;
out vec4 frag_color;
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform vec2 u_origin;
uniform vec2 u_extent;
uniform vec2 u_panel;
uniform float u_radius;
void main() {
    vec2 uv = u_origin + v_uv * u_extent;
    vec3 color = texture(u_texture, uv).rgb * 0.2270270270;
    color += texture(u_texture, uv + 1.3846153846 * u_step).rgb * 0.3162162162;
    color += texture(u_texture, uv - 1.3846153846 * u_step).rgb * 0.3162162162;
    color += texture(u_texture, uv + 3.2307692308 * u_step).rgb * 0.0702702703;
    color += texture(u_texture, uv - 3.2307692308 * u_step).rgb * 0.0702702703;
    float alpha = 1.0;
    if (u_panel.x > 0.0) {
        vec2 q = abs((v_uv - 0.5) * u_panel) - 0.5 * u_panel + u_radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
        alpha = 1.0 - smoothstep(-0.75, 0.75, d);
    }
    frag_color = vec4(color * alpha, alpha);
}
)";

}  // namespace

GlassShaders default_glass_shaders() { return {vertex_body, fragment_body}; }

}  // namespace app::glass
