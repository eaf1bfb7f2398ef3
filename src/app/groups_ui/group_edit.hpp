#pragma once

#include <cstdint>
#include <optional>

#include "model/world.hpp"

namespace app {
struct AppState;
}

namespace app::groups_ui {

// What the opened group's widgets did in one frame: the working copy they
// changed and the requests carried out after drawing.
struct GroupEdit {
    model::WorldGroup working;
    bool delete_requested = false;
    bool import_requested = false;
};

// The end of the opened group's frame: deletes the group when asked (its
// images, characters and locations stay), else stores the working copy with
// one undo step when it differs from the stored group. A blank name takes
// the stored name back; when that leaves nothing changed, nothing is stored.
void commit_group_edit(AppState& state, GroupEdit edit);

}  // namespace app::groups_ui
