#include "platform/imgui_input.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <span>
#include <utility>

namespace platform {

namespace {

// Presses and releases of one frame on a held-state array: a release of
// something pressed in the same frame is moved to `held_back`.
void apply_transitions(std::span<bool> down, std::span<const std::pair<int, bool>> transitions,
                       std::vector<int>& held_back) {
    std::vector<int> pressed_now;
    for (const auto& [index, pressed] : transitions) {
        if (index < 0 || static_cast<std::size_t>(index) >= down.size()) continue;
        if (pressed) {
            down[static_cast<std::size_t>(index)] = true;
            pressed_now.push_back(index);
            std::erase(held_back, index);
        } else if (std::ranges::find(pressed_now, index) != pressed_now.end()) {
            if (std::ranges::find(held_back, index) == held_back.end()) held_back.push_back(index);
        } else {
            down[static_cast<std::size_t>(index)] = false;
        }
    }
}

void release_held_back(std::span<bool> down, std::vector<int>& held_back) {
    for (const int index : held_back) down[static_cast<std::size_t>(index)] = false;
    held_back.clear();
}

}  // namespace

void configure_imgui_keys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
    io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = GLFW_KEY_PAGE_UP;
    io.KeyMap[ImGuiKey_PageDown] = GLFW_KEY_PAGE_DOWN;
    io.KeyMap[ImGuiKey_Home] = GLFW_KEY_HOME;
    io.KeyMap[ImGuiKey_End] = GLFW_KEY_END;
    io.KeyMap[ImGuiKey_Insert] = GLFW_KEY_INSERT;
    io.KeyMap[ImGuiKey_Delete] = GLFW_KEY_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = GLFW_KEY_SPACE;
    io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
    io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = GLFW_KEY_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
    io.KeyMap[ImGuiKey_C] = GLFW_KEY_C;
    io.KeyMap[ImGuiKey_V] = GLFW_KEY_V;
    io.KeyMap[ImGuiKey_X] = GLFW_KEY_X;
    io.KeyMap[ImGuiKey_Y] = GLFW_KEY_Y;
    io.KeyMap[ImGuiKey_Z] = GLFW_KEY_Z;
}

void ImGuiInputFeeder::apply(const InputRecord& input, ImGuiIO& io) {
    const std::span<bool> keys(io.KeysDown);
    const std::span<bool> buttons(io.MouseDown);

    if (input.focus == false) {
        // Releases made while another window has focus never arrive.
        std::ranges::fill(keys, false);
        held_back_keys_.clear();
    } else {
        release_held_back(keys, held_back_keys_);
    }
    release_held_back(buttons, held_back_buttons_);
    // A held-back release happens where it was made.
    std::optional<PointerPosition> buttons_at = std::exchange(released_at_, std::nullopt);

    std::vector<std::pair<int, bool>> key_transitions;
    for (const KeyEvent& event : input.keys) {
        if (event.action != KeyAction::Repeat)
            key_transitions.emplace_back(event.key, event.action == KeyAction::Press);
    }
    apply_transitions(keys, key_transitions, held_back_keys_);

    std::vector<std::pair<int, bool>> button_transitions;
    for (const ButtonEvent& event : input.buttons) button_transitions.emplace_back(event.button, event.pressed);
    apply_transitions(buttons, button_transitions, held_back_buttons_);
    if (!buttons_at && !input.buttons.empty()) buttons_at = input.buttons.front().at;
    if (!held_back_buttons_.empty()) {
        const auto release = std::ranges::find_if(input.buttons.rbegin(), input.buttons.rend(),
                                                  [](const ButtonEvent& event) { return !event.pressed; });
        if (release != input.buttons.rend()) released_at_ = release->at;
    }

    // Modifier state from the keys themselves: a swallowed Ctrl press is no Ctrl.
    io.KeyCtrl = keys[GLFW_KEY_LEFT_CONTROL] || keys[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = keys[GLFW_KEY_LEFT_SHIFT] || keys[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = keys[GLFW_KEY_LEFT_ALT] || keys[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = keys[GLFW_KEY_LEFT_SUPER] || keys[GLFW_KEY_RIGHT_SUPER];

    const std::optional<PointerPosition> latest =
        input.pointer_moves.empty() ? later_position_ : std::optional(input.pointer_moves.back());
    later_position_.reset();
    const std::optional<PointerPosition> now = buttons_at ? buttons_at : latest;
    if (now) io.MousePos = {now->x, now->y};
    if (buttons_at && latest != buttons_at) later_position_ = latest;
    if (input.pointer_left) {
        io.MousePos = {-FLT_MAX, -FLT_MAX};
        later_position_.reset();
    }
    io.MouseWheel = input.wheel_y;
    io.MouseWheelH = input.wheel_x;
    if (!input.text.empty()) io.AddInputCharactersUTF8(input.text.c_str());
    if (input.focus) io.AddFocusEvent(*input.focus);
}

}  // namespace platform
