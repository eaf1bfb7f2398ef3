#include "platform/imgui_input.hpp"

#include "platform/typed_text.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <span>
#include <utility>

namespace platform {

namespace {

// Applies the changes of `events` (waiting ones first) to a held-state
// array, at most one per index: once an index would change a second time,
// that change and every one after it are left in `events` for the next
// frame, so that a modifier and the keys it modifies keep their order.
// Returns the changes applied, in order.
template <typename Event, typename IndexOf, typename PressedOf>
std::vector<Event> apply_changes(std::span<bool> down, std::vector<Event>& events, IndexOf index_of,
                                 PressedOf pressed_of) {
    std::vector<Event> applied;
    std::vector<Event> waiting;
    std::vector<int> changed;  // indices that changed in this frame
    for (Event& event : events) {
        const int index = index_of(event);
        if (index < 0 || static_cast<std::size_t>(index) >= down.size()) continue;
        if (!waiting.empty() || std::ranges::find(changed, index) != changed.end()) {
            waiting.push_back(std::move(event));
            continue;
        }
        bool& held = down[static_cast<std::size_t>(index)];
        if (held == pressed_of(event)) continue;  // nothing to change (a release lost to a focus change)
        held = pressed_of(event);
        changed.push_back(index);
        applied.push_back(std::move(event));
    }
    events = std::move(waiting);
    return applied;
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
        waiting_keys_.clear();
    }
    for (const KeyEvent& event : input.keys) {
        if (event.action != KeyAction::Repeat) waiting_keys_.push_back(event);
    }
    static_cast<void>(apply_changes(
        keys, waiting_keys_, [](const KeyEvent& event) { return event.key; },
        [](const KeyEvent& event) { return event.action == KeyAction::Press; }));

    waiting_buttons_.insert(waiting_buttons_.end(), input.buttons.begin(), input.buttons.end());
    const std::vector<ButtonEvent> applied = apply_changes(
        buttons, waiting_buttons_, [](const ButtonEvent& event) { return event.button; },
        [](const ButtonEvent& event) { return event.pressed; });
    const std::optional<PointerPosition> buttons_at =
        applied.empty() ? std::nullopt : applied.front().at;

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
    // The text fields take the frame's text whole; ImGui's 16-bit queue gets
    // it too, for the number entry of its sliders and drags.
    put_typed_text(input.text);
    if (!input.text.empty()) io.AddInputCharactersUTF8(input.text.c_str());
    if (input.focus) io.AddFocusEvent(*input.focus);
}

}  // namespace platform
