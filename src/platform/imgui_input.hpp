#pragma once

#include <optional>
#include <vector>

#include "platform/input_record.hpp"

struct ImGuiIO;

namespace platform {

// Points Dear ImGui's named keys (io.KeyMap) at GLFW key codes, the indices
// used for io.KeysDown.
void configure_imgui_keys(ImGuiIO& io);

// Applies one frame's (filtered) events to ImGuiIO's held-state fields.
// ImGui sees one state of each key and button a frame, so a press and its
// release within one frame would cancel out: each key and button changes at
// most once a frame, and from a second change on the frame's changes wait, in
// order, for the following frames (a tap is a press in one frame and a
// release in the next; two taps take four, with the modifiers held as they
// were). The window's frames come cut so already (InputQueue); this keeps
// records made otherwise sound. ImGui knows one pointer position a frame, so
// a frame with button changes puts the pointer where the first of them was
// made, and the pointer's later moves wait for the next frame: a click
// followed by a quick move away still lands on what was clicked.
class ImGuiInputFeeder {
public:
    void apply(const InputRecord& input, ImGuiIO& io);

    // Whether changes wait for a later frame: the window loop must draw it.
    [[nodiscard]] bool has_waiting_changes() const { return !waiting_keys_.empty() || !waiting_buttons_.empty(); }

private:
    std::vector<KeyEvent> waiting_keys_;
    std::vector<ButtonEvent> waiting_buttons_;
    std::optional<PointerPosition> later_position_;
};

}  // namespace platform
