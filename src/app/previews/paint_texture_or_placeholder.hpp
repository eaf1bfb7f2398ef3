#pragma once

#include <imgui.h>

#include <optional>

#include "app/gfx/texture_service.hpp"

namespace app::previews {

// A premultiplied preview texture stretched over min..max or, without one,
// "…" in 14-point text of (157, 163, 173) centred there.
void paint_texture_or_placeholder(ImDrawList& painter, const std::optional<gfx::Texture>& texture, ImVec2 min,
                                  ImVec2 max);

}  // namespace app::previews
