#pragma once

#include "app/input/input_filter.hpp"
#include "platform/input_record.hpp"

namespace app::shortcuts {

// A key as shortcuts name it: letters and punctuation follow the keyboard
// layout (punctuation falls back to its key code); other keys are key codes.
struct ShortcutKey {
    char letter = 0;
    int key = GLFW_KEY_UNKNOWN;
};

inline constexpr ShortcutKey comma_key{',', GLFW_KEY_COMMA};

[[nodiscard]] constexpr ShortcutKey letter(char c) { return {c, GLFW_KEY_UNKNOWN}; }
[[nodiscard]] constexpr ShortcutKey code(int key) { return {0, key}; }

[[nodiscard]] bool is_key(const platform::KeyEvent& event, ShortcutKey key);

// Whether a press matches the pattern: Shift and Alt of the pattern must be
// held, other Shift and Alt do not matter, Ctrl must be held exactly when
// the pattern has it.
[[nodiscard]] bool matches(const platform::KeyEvent& event, platform::Modifiers pattern, ShortcutKey key);

// Takes every matching press of the key out of the frame's input; returns
// how many were taken, each a tap to act on.
int consume_shortcut(input::InputFilter& filter, platform::InputRecord& input, platform::Modifiers pattern,
                     ShortcutKey key);

}  // namespace app::shortcuts
