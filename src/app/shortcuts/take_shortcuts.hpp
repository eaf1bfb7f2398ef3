#pragma once

#include <cstdint>
#include <vector>

#include "app/canvas/canvas_tool.hpp"
#include "platform/input_record.hpp"

namespace app {
struct AppState;
}

namespace app::shortcuts {

enum class ShortcutAction : std::uint8_t {
    ToggleSettings,
    CopyStyle,  // copies the story style, or opens its window when it is empty
    SaveAs,
    Save,
    Open,
    NewStory,
    CloseSettings,
    Redo,
    Deselect,
    Undo,
    PasteImage,
    ToggleSnapping,
    BackgroundSnippet,
    CharacterSnippet,
    SelectTool,
    DeleteObject,
    EndGesture,
};

struct Shortcut {
    ShortcutAction action = ShortcutAction::Undo;
    canvas::CanvasTool tool = canvas::CanvasTool::Move;  // SelectTool

    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// What the GUI toolkit knew at the end of the previous frame.
struct ToolkitFocus {
    bool text_field_focused = false;
    bool context_menu_open = false;
    bool pointer_over_pinned_reference = false;
};

// Finds the shortcuts in a frame's input (already past the start-up
// overlay), takes their key presses out so that no widget sees them, keeps
// the image-paste flag, and returns what to run, in order. `raw` is the same
// input before swallowed releases were dropped: a V release counts for the
// image paste even when its press was taken.
[[nodiscard]] std::vector<Shortcut> take_shortcuts(AppState& state, platform::InputRecord& input,
                                                   const platform::InputRecord& raw, const ToolkitFocus& focus);

// The toolkit's view of focus and menus, read between frames.
[[nodiscard]] ToolkitFocus toolkit_focus(const AppState& state);

}  // namespace app::shortcuts
