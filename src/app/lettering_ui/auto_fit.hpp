#pragma once

#include "model/layer.hpp"

namespace app::lettering_ui {

// The auto-fit step of the text body, after its controls ran: "Fit text"
// turns auto-fit on; with auto-fit on the layout is modern, and the bubble is
// refitted when "Fit text" was clicked or its text or look changed since
// `start`: its size fitted (width 40..16,384, height 20..200,000) about the
// same centre. A failing fit changes nothing. Then the pointers unmoved this
// frame are put back on their chapter points for the new rectangle.
void fit_text_layer(model::Layer& layer, const model::Layer& start, bool fit_clicked);

}  // namespace app::lettering_ui
