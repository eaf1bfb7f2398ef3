#pragma once

namespace app {

struct AppState;

// The Delete key: removes the selected layer of the active chapter, with an
// undo step, unless it is locked. Nothing happens without such a layer.
void delete_selected_objects(AppState& state);

}  // namespace app
