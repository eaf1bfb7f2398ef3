#pragma once

#include <optional>
#include <string_view>

#include "app/icons/icon.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::motion {

// A list row as wide as the region (or as ImGui::SetNextItemWidth says) and
// `height` points tall, with an optional icon before its text. The selected
// row shows an accent bar at its left edge; all rows of one region share the
// bar, which slides between them. The row's id is its text within ImGui's id
// stack: push the record's id around rows of user data.
Response selectable_row(MotionContext& context, std::string_view text, bool selected, float height,
                        std::optional<icons::Icon> icon = std::nullopt);

}  // namespace app::motion
