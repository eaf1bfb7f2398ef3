#pragma once

namespace app::ui {

// True in the frame in which the last item, a single-line text field, let go
// of the keyboard because Enter was pressed in it.
[[nodiscard]] bool left_with_enter();

}  // namespace app::ui
