#pragma once

#include <array>

#include "platform/glfw.hpp"

namespace platform {

// Shows the pointer shape Dear ImGui asks for (text beam over fields, hand
// over links, ...). Shapes GLFW 3.3 lacks fall back to the arrow.
class MouseCursors {
public:
    explicit MouseCursors(GLFWwindow* window);
    ~MouseCursors();
    MouseCursors(const MouseCursors&) = delete;
    MouseCursors& operator=(const MouseCursors&) = delete;

    // Applies ImGui's current cursor unless the application owns the cursor
    // (ImGuiConfigFlags_NoMouseCursorChange).
    void update();

private:
    GLFWwindow* window_;
    std::array<GLFWcursor*, 9> cursors_{};  // indexed by ImGuiMouseCursor
    int shown_ = -2;                        // nothing applied yet
};

}  // namespace platform
