#pragma once

#include <string>

namespace app {
struct AppState;
}

namespace app::panels {

// The story notes field: multi-line, as wide as the region, eight lines tall.
bool story_notes_field(std::string& notes);

// The body of the Chapters tab's "Notes" menu: the notes field, 300 points
// wide, in a scroll area of at most 220 points. Each frame that changes the
// text is one undo step.
void story_notes_popup(AppState& state);

}  // namespace app::panels
