#pragma once

#include <imgui.h>

namespace app::gfx {

// ImGui's OpenGL renderer blends straight alpha; textures holding
// premultiplied colour are drawn between these two calls, which switch the
// draw list to premultiplied blending and back. Any number of images (the
// tiles of one large image, say) may sit in between.
void begin_premultiplied(ImDrawList& draw_list);
void end_premultiplied(ImDrawList& draw_list);

// One premultiplied texture over the rectangle min..max. The tint is a
// premultiplied colour too: opacity a is the tint (a, a, a, a).
void add_premultiplied_image(ImDrawList& draw_list, ImTextureID texture, ImVec2 min, ImVec2 max,
                             ImVec2 uv_min = {0.0f, 0.0f}, ImVec2 uv_max = {1.0f, 1.0f}, ImU32 tint = IM_COL32_WHITE);

// The draw callback behind begin_premultiplied (tests recognise it by it).
void premultiplied_blend_callback(const ImDrawList* parent_list, const ImDrawCmd* command);

}  // namespace app::gfx
