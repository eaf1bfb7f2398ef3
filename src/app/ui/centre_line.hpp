#pragma once

namespace app::ui {

// Moves the layout cursor down so that the next item, `item_height` points
// tall, has its centre on the centre line of the row that starts at
// `row_top` (window coordinates) and is `row_height` points tall.
void centre_on(float row_top, float row_height, float item_height);

}  // namespace app::ui
