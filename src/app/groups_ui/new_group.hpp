#pragma once

namespace app {
struct AppState;
}

namespace app::groups_ui {

// Adds a group named "New group" with one undo step and opens it on the
// Groups tab; a refusal (the group limit, no id left) goes to the error window.
void new_group(AppState& state);

}  // namespace app::groups_ui
