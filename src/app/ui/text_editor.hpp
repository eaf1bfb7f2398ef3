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
    ImVec2 size{-FLT_MIN, 0.0f};  // as ImGui sizes items; a height of 0 is eight lines
    bool read_only = false;
    std::size_t max_chars = 0;  // 0: no limit
    std::size_t max_bytes = 0;  // 0: no limit
};

// A multi-line text box under the id `id` whose rows wrap at its inner
// width, scrolling when they outgrow its height. The text itself is never
// changed by the wrapping. Limits only stop the text from growing: an edit
// never shortens what the box holds beyond what the author deleted. Returns
// the new text in a frame in which the author changed it.
const std::string* text_editor(std::string_view id, std::string_view text, const TextEditorOptions& options);

// The editing state of the box drawn under `id` in this context, for
// commands from outside such as the right-click menu; none when no box of
// that id is known.
[[nodiscard]] std::optional<TextSpan> editor_selection(ImGuiID id);
// Selects within that box; false when no such box is known.
bool select_in_editor(ImGuiID id, TextSpan span);
[[nodiscard]] std::optional<bool> editor_read_only(ImGuiID id);

}  // namespace app::ui
