#pragma once

#include <cstdint>
#include <string_view>

namespace app::groups_ui {

// A checkbox followed by a name the author typed (drawn as plain text, never
// read as an id or a format); a click on the box or on the name toggles it.
// `id` tells the boxes of one list apart. The name is cut with "…" so that
// `after` points stay free in the row after it (whole on hover). True in the
// frame it was toggled.
bool member_checkbox(std::uint64_t id, std::string_view name, bool& checked, float after = 0.0f);

}  // namespace app::groups_ui
