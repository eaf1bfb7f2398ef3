#pragma once

#include "platform/glfw.hpp"
#include "platform/input_queue.hpp"

namespace platform {

// Collects a window's GLFW callbacks into frames of input (see InputQueue).
// Owns the window's user pointer.
class InputRecorder {
public:
    explicit InputRecorder(GLFWwindow* window);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    [[nodiscard]] bool has_input() const { return !queue_.empty(); }
    // The events of the oldest frame not yet taken.
    InputRecord take();
    // True once after the window was exposed, resized or rescaled.
    bool take_redraw_needed();

private:
    static InputRecorder& of(GLFWwindow* window);
    static void on_key(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void on_char(GLFWwindow* window, unsigned int code_point);
    static void on_pointer_move(GLFWwindow* window, double x, double y);
    static void on_pointer_enter(GLFWwindow* window, int entered);
    static void on_button(GLFWwindow* window, int button, int action, int mods);
    static void on_scroll(GLFWwindow* window, double dx, double dy);
    static void on_drop(GLFWwindow* window, int count, const char** paths);
    static void on_focus(GLFWwindow* window, int focused);
    static void on_close(GLFWwindow* window);
    static void on_redraw(GLFWwindow* window);
    static void on_resize(GLFWwindow* window, int width, int height);
    static void on_rescale(GLFWwindow* window, float x_scale, float y_scale);

    GLFWwindow* window_;
    InputQueue queue_;
    bool redraw_needed_ = true;
};

}  // namespace platform
