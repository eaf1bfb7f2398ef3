/*
 * Wraps ImGui draw commands between two callbacks. The first switches blending so colour and alpha
 * are added as given and the destination is scaled by one minus source alpha. The second is
 * ImGui's reset sentinel, which makes the renderer restore its own straight-alpha state.
 */
#include "app/gfx/premultiplied.hpp"

// libepoxy first: it refuses to follow another GL header.
#include <epoxy/gl.h>

namespace app::gfx {

void premultiplied_blend_callback(const ImDrawList*, const ImDrawCmd*) {
    // Example: premultiplied half-transparent white (128,128,128,128) over black leaves 128 in
    // each channel, where straight blending would scale it down to about 64.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void begin_premultiplied(ImDrawList& draw_list) { draw_list.AddCallback(premultiplied_blend_callback, nullptr); }

void end_premultiplied(ImDrawList& draw_list) { draw_list.AddCallback(ImDrawCallback_ResetRenderState, nullptr); }

void add_premultiplied_image(ImDrawList& draw_list, ImTextureID texture, ImVec2 min, ImVec2 max, ImVec2 uv_min,
                             ImVec2 uv_max, ImU32 tint) {
    begin_premultiplied(draw_list);
    draw_list.AddImage(texture, min, max, uv_min, uv_max, tint);
    end_premultiplied(draw_list);
}

}  // namespace app::gfx
