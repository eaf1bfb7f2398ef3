#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::groups_ui {

// Asks for image files and adds each as a reference of the group, one undo
// step each; a failure goes to the error window (a file over 64 MiB as
// "Reference exceeds 64 MB") and the next file follows.
void import_group_references(AppState& state, std::uint64_t group_id);

}  // namespace app::groups_ui
