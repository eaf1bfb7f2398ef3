#pragma once

#include "model/image_clip.hpp"

namespace app::snippet_ui {

// Body of the picker's "Edge…" menu: the contour, dot scale and background
// of the snippet's edge, and the stroke stabiliser shared with the canvas.
void edge_options_menu(model::EdgeSettings& edge, float& stabilizer);

}  // namespace app::snippet_ui
