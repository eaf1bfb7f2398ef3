#pragma once

#include <optional>
#include <vector>

#include "platform/input_record.hpp"

struct ImGuiIO;

namespace platform {

// Points Dear ImGui's named keys (io.KeyMap) at GLFW key codes, the indices
// used for io.KeysDown.
void configure_imgui_keys(ImGuiIO& io);

// Applies one frame's (filtered) events to ImGuiIO's held-state fields. A
// press and its release within one frame would cancel out in these fields,
// so such a release is held back to the next frame: ImGui sees the click.
// ImGui knows one pointer position a frame, so a frame with button changes
// puts the pointer where the first change was made, a held-back release where
// it was made, and the pointer's later moves wait for the next frame: a click
// followed by a quick move away still lands on what was clicked.
class ImGuiInputFeeder {
public:
    void apply(const InputRecord& input, ImGuiIO& io);

private:
    std::vector<int> held_back_keys_;
    std::vector<int> held_back_buttons_;
    std::optional<PointerPosition> released_at_;
    std::optional<PointerPosition> later_position_;
};

}  // namespace platform
