#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/text_edit_buffer.hpp"

namespace app::ui {

struct TextEditorOptions {
    std::string_view hint{};
    // As ImGui sizes items. The height counts only when `rows` is 0; a height
    // of 0 is eight rows. A single-line box is always one row high.
    ImVec2 size{-FLT_MIN, 0.0f};
    int rows = 0;              // the box shows exactly this many rows whole
    bool single_line = false;  // one row scrolled sideways; Enter leaves it
    bool read_only = false;
    std::size_t max_chars = 0;  // 0: no limit
    std::size_t max_bytes = 0;  // 0: no limit
};

// A text box under the id `id`. A multi-line box wraps its rows at its inner
// width and scrolls when they outgrow its height; a single-line box keeps
// its text on one row that scrolls sideways with the cursor. The text itself
// is never changed by the layout. Limits only stop the text from growing: an
// edit never shortens what the box holds beyond what the author deleted.
// Returns the new text in a frame in which the author changed it.
const std::string* text_editor(std::string_view id, std::string_view text, const TextEditorOptions& options);

// The selection of the field drawn under `id` in this context, for commands
// from outside such as the right-click menu; none when no field of that id
// is known or it never had the keyboard.
[[nodiscard]] std::optional<TextSpan> field_selection(ImGuiID id);
// Selects within that field, kept within its text.
void select_in_field(ImGuiID id, TextSpan span);
// False for a field whose editing state is unknown.
[[nodiscard]] bool field_read_only(ImGuiID id);

// What the boxes of the current context had to tell since the last call,
// for the frame update to act on after the frame.
struct EditorEvents {
    // A paste was cut by a box's limit: the limit, in characters (in bytes
    // for a box limited by bytes only).
    std::optional<std::size_t> paste_cut_to;
    // A selection is dragged past a box's edge: the box scrolls on in the
    // next frames, which must come although the pointer is held still.
    bool scrolling_selection = false;
};
[[nodiscard]] EditorEvents take_editor_events();

}  // namespace app::ui
