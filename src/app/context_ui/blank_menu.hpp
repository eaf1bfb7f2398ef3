#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/screen_rect.hpp"

namespace app::context_ui {

// A text selection in a field, in characters of its text.
struct TextSelection {
    int start = 0;
    int end = 0;

    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

enum class BlankMenuMode : std::uint8_t { Plain, Text };

// The app-wide menu of a right click on blank space or on a text.
struct BlankMenu {
    bool open = false;
    std::uint32_t target_id = 0;  // widget id of its target, 0 for the blank area
    std::uint32_t target_window_id = 0;  // the window holding the target
    std::optional<std::uint64_t> layer_id;
    ScreenRect target_rect;
    BlankMenuMode mode = BlankMenuMode::Plain;
    bool text_editable = false;
    std::optional<TextSelection> selection;
    bool anchored_at_pointer = true;
    float anchor_x = 0.0f;
    float anchor_y = 0.0f;
};

enum class TextCommandKind : std::uint8_t { Cut, Copy, Paste, SelectAll };

// One text command from the blank-area menu, replayed into its field next frame.
struct PendingTextCommand {
    std::uint32_t field_id = 0;
    std::uint32_t window_id = 0;  // the window holding the field
    std::optional<TextSelection> selection;
    TextCommandKind kind = TextCommandKind::Copy;
    std::string paste_text;
};

// The text selection under a right click, taken before the click moves the cursor.
struct RightClickSelection {
    std::uint32_t widget_id = 0;
    TextSelection selection;
};

}  // namespace app::context_ui
