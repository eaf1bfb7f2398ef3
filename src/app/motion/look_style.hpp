#pragma once

struct ImGuiStyle;

namespace app::motion {

// The look's style for the toolkit's own widgets (text fields, sliders,
// checkboxes, windows): the dark style with the look's colours, radii and spacing.
void install_look_style(ImGuiStyle& style);

}  // namespace app::motion
