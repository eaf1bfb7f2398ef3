#include "platform/input_queue.hpp"

#include <algorithm>

namespace platform {

namespace {

bool is_modifier_key(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
        case GLFW_KEY_LEFT_SUPER:
        case GLFW_KEY_RIGHT_SUPER:
            return true;
        default:
            return false;
    }
}

// Whether a key event must start a frame after `frame`. ImGui sees the
// modifiers a frame ends with beside every press in it, so a frame holds one
// press of a key other than a modifier, and no modifier changes after it or
// after a button press; and each key changes at most once. Clipboard
// commands stand for the presses they were made from.
bool key_needs_new_frame(const InputRecord& frame, const KeyEvent& event) {
    if (event.action == KeyAction::Repeat) return false;
    const bool modifier = is_modifier_key(event.key);
    const auto conflicts = [&](const KeyEvent& earlier) {
        if (earlier.action == KeyAction::Repeat) return false;
        if (earlier.key == event.key) return true;
        const bool earlier_press = earlier.action == KeyAction::Press && !is_modifier_key(earlier.key);
        return earlier_press && (modifier || event.action == KeyAction::Press);
    };
    const auto button_pressed = [](const ButtonEvent& button) { return button.pressed; };
    return std::ranges::any_of(frame.keys, conflicts) ||
           std::ranges::any_of(frame.clipboard_events,
                               [&](const ClipboardEvent& command) { return conflicts(command.key); }) ||
           (modifier && std::ranges::any_of(frame.buttons, button_pressed));
}

}  // namespace

InputRecord& InputQueue::frame_for_key(const KeyEvent& event) {
    if (!frames_.empty() && key_needs_new_frame(frames_.back(), event)) frames_.emplace_back();
    return latest();
}

InputRecord& InputQueue::frame_for_button(int button) {
    const auto same_button = [&](const ButtonEvent& earlier) { return earlier.button == button; };
    if (!frames_.empty() && std::ranges::any_of(frames_.back().buttons, same_button)) frames_.emplace_back();
    return latest();
}

InputRecord& InputQueue::latest() {
    if (frames_.empty()) frames_.emplace_back();
    return frames_.back();
}

bool InputQueue::empty() const { return std::ranges::all_of(frames_, &InputRecord::empty); }

InputRecord InputQueue::take() {
    if (frames_.empty()) return {};
    InputRecord frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

}  // namespace platform
