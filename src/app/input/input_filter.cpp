#include "app/input/input_filter.hpp"

#include <algorithm>
#include <iterator>

namespace app::input {

void swallow_all(InputFilter& filter, platform::InputRecord& input) {
    for (const auto& button : input.buttons) {
        if (button.pressed) filter.swallowed_buttons.insert(button.button);
        else filter.swallowed_buttons.erase(button.button);
    }
    for (const auto& key : input.keys) {
        if (key.action == platform::KeyAction::Release) filter.swallowed_keys.erase(key.key);
        else filter.swallowed_keys.insert(key.key);
    }
    const bool close_requested = input.close_requested;
    const auto focus = input.focus;
    input = platform::InputRecord{};
    // Closing the window and its focus are not input to swallow.
    input.close_requested = close_requested;
    input.focus = focus;
}

void consume_key(InputFilter& filter, platform::InputRecord& input, std::size_t key_index) {
    if (key_index >= input.keys.size()) return;
    const int key = input.keys[key_index].key;
    const auto begin = input.keys.begin() + static_cast<std::ptrdiff_t>(key_index);
    // A release in the same frame ends the press here; otherwise the key stays
    // swallowed until its release comes.
    const auto release = std::ranges::find_if(begin, input.keys.end(), [&](const platform::KeyEvent& event) {
        return event.key == key && event.action == platform::KeyAction::Release;
    });
    if (release == input.keys.end()) {
        filter.swallowed_keys.insert(key);
        input.keys.erase(begin);
        return;
    }
    const auto first_kept = std::remove_if(begin, release + 1, [&](const platform::KeyEvent& event) {
        return event.key == key;
    });
    input.keys.erase(first_kept, release + 1);
}

void drop_swallowed(InputFilter& filter, platform::InputRecord& input) {
    std::erase_if(input.buttons, [&](const platform::ButtonEvent& button) {
        if (!filter.swallowed_buttons.contains(button.button)) return false;
        filter.swallowed_buttons.erase(button.button);
        return !button.pressed;  // a new press after a lost release is kept
    });
    std::erase_if(input.keys, [&](const platform::KeyEvent& key) {
        if (!filter.swallowed_keys.contains(key.key)) return false;
        if (key.action == platform::KeyAction::Press) return false;  // a new press after a lost release
        if (key.action == platform::KeyAction::Release) filter.swallowed_keys.erase(key.key);
        return true;
    });
}

}  // namespace app::input
