#pragma once

#include <cstdint>

#include "model/image_clip.hpp"

// The small edge controls the selection options, their "Edge…" menu and the
// snippet picker share.
namespace app::lasso_ui {

// The labels of the edge enumerations: "Hard", "Dotted", "Fade"; "Inside",
// "Center", "Outside".
[[nodiscard]] const char* pattern_label(model::EdgePattern pattern);
[[nodiscard]] const char* contour_label(model::EdgeContour contour);

// Three selectable labels; choosing one sets the value. The contours lie in
// a row when `in_row` is set (the snippet's edge menu), else one per line (a
// combo box's list).
void pattern_items(model::EdgePattern& pattern);
void contour_items(model::EdgeContour& contour, bool in_row = false);

// Label "Contour" and the combo box "lasso_contour" over `contour_items`.
void contour_row(model::EdgeContour& contour);

// An opaque colour button over the red, green and blue bytes (alpha neither
// read nor written), then the label "Color".
void edge_background_row(model::Rgba& color);

// Label "Edge color" and a colour button over all four bytes, alpha included.
void edge_color_row(model::Rgba& color);

// Slider "Opacity" 0..100 "%" over an alpha byte.
void opacity_slider(std::uint8_t& alpha);

// Slider "Dot scale" 2..128, shown only for a dotted edge.
void dot_scale_slider(model::EdgeSettings& edge);

}  // namespace app::lasso_ui
