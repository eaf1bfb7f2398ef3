#pragma once

namespace app {

struct AppState;

// True while a dialog, modal form, window of the frame, the error notice or
// the reader is open. Background jobs do not count.
[[nodiscard]] bool is_busy(const AppState& state);

}  // namespace app
