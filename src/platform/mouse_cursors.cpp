/*
 * Shows the mouse cursor shape ImGui asks for in one GLFW window. The constructor creates a
 * standard GLFW cursor for each ImGuiMouseCursor slot it can fill and leaves the others null, and
 * the destructor frees the cursors it made. update, run once per frame after ImGui has drawn,
 * changes GLFW state only when the wanted shape differs from shown_.
 */
#include "platform/mouse_cursors.hpp"

#include <imgui.h>

namespace platform {

MouseCursors::MouseCursors(GLFWwindow* window) : window_(window) {
    // cursors_ has exactly 9 slots, so a different count of ImGui cursors has to fail the build.
    static_assert(ImGuiMouseCursor_COUNT == 9);
    cursors_[ImGuiMouseCursor_Arrow] = glfwCreateStandardCursor(GLFW_ARROW_CURSOR);
    cursors_[ImGuiMouseCursor_TextInput] = glfwCreateStandardCursor(GLFW_IBEAM_CURSOR);
    // ImGui never asks for this one; the canvas's drawing tools show it as a crosshair.
    cursors_[ImGuiMouseCursor_ResizeAll] = glfwCreateStandardCursor(GLFW_CROSSHAIR_CURSOR);
    cursors_[ImGuiMouseCursor_ResizeNS] = glfwCreateStandardCursor(GLFW_VRESIZE_CURSOR);
    cursors_[ImGuiMouseCursor_ResizeEW] = glfwCreateStandardCursor(GLFW_HRESIZE_CURSOR);
    // Slots left null are shown as the arrow by update.
    cursors_[ImGuiMouseCursor_ResizeNESW] = nullptr;
    cursors_[ImGuiMouseCursor_ResizeNWSE] = nullptr;
    cursors_[ImGuiMouseCursor_Hand] = glfwCreateStandardCursor(GLFW_HAND_CURSOR);
    cursors_[ImGuiMouseCursor_NotAllowed] = nullptr;
}

MouseCursors::~MouseCursors() {
    for (GLFWcursor* cursor : cursors_) {
        if (cursor) glfwDestroyCursor(cursor);
    }
}

void MouseCursors::update() {
    if (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) {
        // -2 matches no ImGui cursor (ImGuiMouseCursor_None is -1), so the first call after the
        // flag is cleared applies the wanted shape again.
        shown_ = -2;  // re-apply once the application hands the cursor back
        return;
    }
    const int wanted = ImGui::GetMouseCursor();
    if (wanted == shown_) return;
    shown_ = wanted;
    if (wanted == ImGuiMouseCursor_None) {
        glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
        return;
    }
    // Restores the normal mode in case the previous shape hid the cursor.
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    // An out-of-range value gets null and falls back to the arrow.
    GLFWcursor* cursor = wanted >= 0 && wanted < ImGuiMouseCursor_COUNT ? cursors_[static_cast<std::size_t>(wanted)]
                                                                      : nullptr;
    glfwSetCursor(window_, cursor ? cursor : cursors_[ImGuiMouseCursor_Arrow]);
}

}  // namespace platform
