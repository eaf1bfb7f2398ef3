#pragma once

#include <cstdint>

// The brush size and colour tolerance drag values that the selection
// options and the snippet picker share.
namespace app::lasso_ui {

// Label "Size" and a drag value 1..256 " px", one per point dragged, with its tooltip.
void brush_size_drag(float& size);

// Label "Tolerance" and a drag value 0..255 in whole numbers, a quarter per
// point dragged. `id` tells apart the rows that show one.
void tolerance_drag(const char* id, std::uint8_t& tolerance);

}  // namespace app::lasso_ui
