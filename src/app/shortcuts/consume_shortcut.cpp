/*
 * Decides whether a key event is a shortcut's key with the right modifiers, and removes every
 * matching press from the frame's input through the filter.
 */
#include "app/shortcuts/consume_shortcut.hpp"

namespace app::shortcuts {

bool is_key(const platform::KeyEvent& event, ShortcutKey key) {
    // With no letter, the key is compared by key code alone.
    if (key.letter == 0) return event.key == key.key;
    // A letter with no code is matched through the keyboard layout.
    if (key.key == GLFW_KEY_UNKNOWN) return platform::is_letter(event, key.letter);
    // A punctuation key: the character it types, else its position.
    if (!event.name.empty()) return event.name.size() == 1 && event.name[0] == key.letter;
    return event.key == key.key;
}

bool matches(const platform::KeyEvent& event, platform::Modifiers pattern, ShortcutKey key) {
    if (event.action != platform::KeyAction::Press || !is_key(event, key)) return false;
    if (pattern.shift && !event.modifiers.shift) return false;
    if (pattern.alt && !event.modifiers.alt) return false;
    return pattern.ctrl == event.modifiers.ctrl;
}

int consume_shortcut(input::InputFilter& filter, platform::InputRecord& input, platform::Modifiers pattern,
                     ShortcutKey key) {
    int taken = 0;
    // Walks from the end down to 0; `i-- > 0` tests before it decrements, so an empty list runs no
    // step.
    for (std::size_t i = input.keys.size(); i-- > 0;) {
        if (!matches(input.keys[i], pattern, key)) continue;
        input::consume_key(filter, input, i);
        ++taken;
    }
    return taken;
}

}  // namespace app::shortcuts
