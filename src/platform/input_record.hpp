#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/glfw.hpp"

namespace platform {

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool super = false;

    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

enum class KeyAction { Press, Repeat, Release };

struct KeyEvent {
    int key = GLFW_KEY_UNKNOWN;  // GLFW key code (physical position)
    int scancode = 0;
    KeyAction action = KeyAction::Press;
    Modifiers modifiers;
    // The character the key types in the active keyboard layout (UTF-8),
    // empty for keys without one; letter shortcuts follow it.
    std::string name;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

struct PointerPosition {
    float x = 0.0f;  // window points, origin top-left
    float y = 0.0f;

    friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

struct ButtonEvent {
    int button = GLFW_MOUSE_BUTTON_LEFT;  // 0 left, 1 right, 2 middle, ...
    bool pressed = true;
    Modifiers modifiers;
    // Where the pointer was when the button changed; the frame's moves alone
    // cannot tell whether a move came before or after it.
    std::optional<PointerPosition> at;

    friend bool operator==(const ButtonEvent&, const ButtonEvent&) = default;
};

// Whether a key is the lower-case ASCII `letter`: the letter it types in the
// active keyboard layout, else the letter at its position.
[[nodiscard]] inline bool is_letter(const KeyEvent& event, char letter) {
    if (!event.name.empty()) return event.name.size() == 1 && (event.name[0] | 0x20) == letter;
    return event.key == GLFW_KEY_A + (letter - 'a');
}

enum class ClipboardEventKind { Copy, Cut, Paste };

// A Ctrl+C, Ctrl+X or Ctrl+V press (Ctrl+V only while the clipboard holds
// text) turned into a clipboard command. `key` is the press it came from, so
// that a focused text field can be given the keystroke instead.
struct ClipboardEvent {
    ClipboardEventKind kind = ClipboardEventKind::Copy;
    std::string text;  // Paste: the clipboard's text
    KeyEvent key;

    friend bool operator==(const ClipboardEvent&, const ClipboardEvent&) = default;
};

// Everything the window system reported during one frame, in arrival order
// within each kind. The application may edit it (swallow presses, turn keys
// into commands) before the survivors reach the GUI toolkit.
struct InputRecord {
    std::vector<KeyEvent> keys;
    std::vector<ClipboardEvent> clipboard_events;
    std::string text;                            // typed characters, UTF-8
    std::vector<PointerPosition> pointer_moves;  // the last one is the current position
    bool pointer_left = false;                   // the pointer left the window after its last move
    std::vector<ButtonEvent> buttons;
    float wheel_x = 0.0f;  // in lines; positive is right
    float wheel_y = 0.0f;  // in lines; positive is up (away from the user)
    std::vector<std::filesystem::path> dropped_paths;
    std::optional<bool> focus;  // the window's last focus change, if any
    bool close_requested = false;

    [[nodiscard]] bool empty() const {
        return keys.empty() && clipboard_events.empty() && text.empty() && pointer_moves.empty() && !pointer_left && buttons.empty() &&
               wheel_x == 0.0f && wheel_y == 0.0f && dropped_paths.empty() && !focus && !close_requested;
    }
};

}  // namespace platform
