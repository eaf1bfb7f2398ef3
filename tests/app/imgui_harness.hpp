#pragma once

// A headless Dear ImGui context for screen tests: display size set, font
// atlas built (without the fallback face), input injected through the same
// ImGuiIO feeder as the program's window, frames run at a fixed 60 per second.

#include <imgui.h>

#include <functional>
#include <string_view>

#include "platform/imgui_input.hpp"
#include "platform/input_queue.hpp"

namespace test_support {

class ImGuiHarness {
public:
    static constexpr float frame_seconds = 1.0f / 60.0f;

    explicit ImGuiHarness(ImVec2 display_size = {1280.0f, 760.0f});
    ~ImGuiHarness();
    ImGuiHarness(const ImGuiHarness&) = delete;
    ImGuiHarness& operator=(const ImGuiHarness&) = delete;

    // Events as the window reports them, in order; they reach the next frames
    // cut as the window's are (InputQueue).
    void move_pointer(ImVec2 position);
    void press_button(int button = GLFW_MOUSE_BUTTON_LEFT);
    void release_button(int button = GLFW_MOUSE_BUTTON_LEFT);
    // The modifier keys go down before the key and up after it, as typed.
    void press_key(int key, platform::Modifiers modifiers = {});
    void release_key(int key, platform::Modifiers modifiers = {});
    // Ctrl+V as the window reports it while the clipboard holds `text`: the
    // press comes as a paste command, the release as a key.
    void paste_keystroke(std::string_view text);
    void type_text(std::string_view utf8);
    void scroll(float lines_x, float lines_y);
    // The frame that events arriving now join.
    [[nodiscard]] platform::InputRecord& pending_input() { return queue_.latest(); }
    // Whether input waits for frames, as the window loop asks before it sleeps.
    [[nodiscard]] bool input_waiting() const { return !queue_.empty() || feeder_.has_waiting_changes(); }

    // Moves to `position`, presses and releases within one frame's events,
    // then runs frames until the toolkit has seen the press and the release.
    void click(ImVec2 position, const std::function<void()>& ui, int button = GLFW_MOUSE_BUTTON_LEFT);
    // Presses and releases a key with modifiers, then runs the frames it needs.
    void tap_key(int key, platform::Modifiers modifiers, const std::function<void()>& ui);

    // One frame: pending events applied, NewFrame, `ui`, Render.
    void run_frame(const std::function<void()>& ui);
    // The same, with `filter` seeing and editing the frame's events before the
    // toolkit does, as the program's window loop lets the application do.
    void run_frame(const std::function<void()>& ui, const std::function<void(platform::InputRecord&)>& filter);
    void run_frames(int count, const std::function<void()>& ui);

    [[nodiscard]] ImGuiContext* context() const { return context_; }

private:
    void modifier_keys(platform::Modifiers modifiers, platform::KeyAction action);
    void add_key(const platform::KeyEvent& event);

    ImGuiContext* context_;
    platform::ImGuiInputFeeder feeder_;
    platform::InputQueue queue_;
};

}  // namespace test_support
