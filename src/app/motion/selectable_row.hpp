#pragma once

#include <optional>
#include <string_view>

#include "app/icons/icon.hpp"
#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::motion {

// The key of the list named `name` in the current region: one list, one
// selection indicator.
[[nodiscard]] ui_memory::Key row_list(std::string_view name);

// A row of `list` as wide as the region (or as ImGui::SetNextItemWidth says)
// and `height` points tall, with an optional icon before its text. The
// selected row of a list shows an accent bar at its left edge that slides
// when another row of the same list becomes selected; lists never share a
// bar. Should a list show two selected rows in one frame, the later ones get
// bars of their own, so that no bar is pulled between two places. The row's
// id is its text within ImGui's id stack: push the record's id around rows of
// user data.
Response selectable_row(MotionContext& context, ui_memory::Key list, std::string_view text, bool selected, float height,
                        std::optional<icons::Icon> icon = std::nullopt);

}  // namespace app::motion
