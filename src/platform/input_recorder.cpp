/*
 * Turns a GLFW window's callbacks into frames of input held in an InputQueue, plus a redraw flag.
 * The constructor stores the recorder as the window's user pointer and installs static callbacks;
 * each callback gets the recorder back through of() and adds its event to the frame the queue
 * picks. Keys and clipboard commands go through frame_for_key and buttons through
 * frame_for_button, so a second change of the same key or button opens a new frame; every other
 * event joins the latest frame. Exposure, resize and rescale only raise redraw_needed_, which the
 * loop reads and clears through take_redraw_needed.
 */
#include "platform/input_recorder.hpp"

#include <optional>
#include <utility>

#include "base/utf8.hpp"

namespace platform {

namespace {

// Reads GLFW's modifier bit mask; for example, mods = GLFW_MOD_CONTROL | GLFW_MOD_SHIFT gives ctrl
// and shift true, and alt and super false.
Modifiers modifiers_from(int mods) {
    return {(mods & GLFW_MOD_CONTROL) != 0, (mods & GLFW_MOD_SHIFT) != 0, (mods & GLFW_MOD_ALT) != 0,
            (mods & GLFW_MOD_SUPER) != 0};
}

// Ctrl+C and Ctrl+X presses become copy and cut commands; a Ctrl+V press
// becomes a paste only while the clipboard holds text, so that an image on
// the clipboard still arrives as the key.
std::optional<ClipboardEvent> clipboard_command(GLFWwindow* window, const KeyEvent& event) {
    // Repeats, releases and Ctrl+Alt chords never become commands; they go on as ordinary keys.
    if (event.action != KeyAction::Press || !event.modifiers.ctrl || event.modifiers.alt) return std::nullopt;
    // is_letter checks the letter the layout types before the key's position, so the command
    // follows the letter printed on the user's layout.
    if (is_letter(event, 'c')) return ClipboardEvent{ClipboardEventKind::Copy, {}, event};
    if (is_letter(event, 'x')) return ClipboardEvent{ClipboardEventKind::Cut, {}, event};
    if (is_letter(event, 'v')) {
        const char* text = glfwGetClipboardString(window);
        // When the clipboard text is null or empty, this falls through to nullopt and the Ctrl+V
        // press is recorded as a key.
        if (text != nullptr && *text != '\0') return ClipboardEvent{ClipboardEventKind::Paste, text, event};
    }
    return std::nullopt;
}

}  // namespace

InputRecorder::InputRecorder(GLFWwindow* window) : window_(window) {
    // of() reads this pointer back in every callback, so it must point at this recorder while the
    // callbacks are installed.
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, on_key);
    glfwSetCharCallback(window, on_char);
    glfwSetCursorPosCallback(window, on_pointer_move);
    glfwSetCursorEnterCallback(window, on_pointer_enter);
    glfwSetMouseButtonCallback(window, on_button);
    glfwSetScrollCallback(window, on_scroll);
    glfwSetDropCallback(window, on_drop);
    glfwSetWindowFocusCallback(window, on_focus);
    glfwSetWindowCloseCallback(window, on_close);
    glfwSetWindowRefreshCallback(window, on_redraw);
    glfwSetFramebufferSizeCallback(window, on_resize);
    glfwSetWindowContentScaleCallback(window, on_rescale);
}

InputRecorder::~InputRecorder() {
    // The callbacks are removed before the user pointer is cleared, so no later poll can call into
    // a recorder that no longer exists.
    glfwSetKeyCallback(window_, nullptr);
    glfwSetCharCallback(window_, nullptr);
    glfwSetCursorPosCallback(window_, nullptr);
    glfwSetCursorEnterCallback(window_, nullptr);
    glfwSetMouseButtonCallback(window_, nullptr);
    glfwSetScrollCallback(window_, nullptr);
    glfwSetDropCallback(window_, nullptr);
    glfwSetWindowFocusCallback(window_, nullptr);
    glfwSetWindowCloseCallback(window_, nullptr);
    glfwSetWindowRefreshCallback(window_, nullptr);
    glfwSetFramebufferSizeCallback(window_, nullptr);
    glfwSetWindowContentScaleCallback(window_, nullptr);
    glfwSetWindowUserPointer(window_, nullptr);
}

InputRecord InputRecorder::take() { return queue_.take(); }

// std::exchange returns the flag and lowers it, so a burst of exposures before one frame yields a
// single true.
bool InputRecorder::take_redraw_needed() { return std::exchange(redraw_needed_, false); }

InputRecorder& InputRecorder::of(GLFWwindow* window) {
    // Recovers the recorder the constructor stored as the window's user pointer.
    return *static_cast<InputRecorder*>(glfwGetWindowUserPointer(window));
}

void InputRecorder::on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    KeyEvent event;
    event.key = key;
    event.scancode = scancode;
    // Any action other than GLFW_PRESS or GLFW_REPEAT counts as a release.
    event.action = action == GLFW_PRESS ? KeyAction::Press : action == GLFW_REPEAT ? KeyAction::Repeat
                                                                                    : KeyAction::Release;
    event.modifiers = modifiers_from(mods);
    // glfwGetKeyName gives null for keys that type no character; name then stays empty, and
    // is_letter falls back to the key's position.
    if (const char* name = glfwGetKeyName(key, scancode)) event.name = name;
    InputQueue& queue = of(window).queue_;
    // A command replaces the key: it is stored in clipboard_events instead of keys, in the frame
    // that frame_for_key picks for its press.
    if (auto command = clipboard_command(window, event)) {
        queue.frame_for_key(event).clipboard_events.push_back(std::move(*command));
        return;
    }
    queue.frame_for_key(event).keys.push_back(std::move(event));
}

void InputRecorder::on_char(GLFWwindow* window, unsigned int code_point) {
    // Typed characters never split frames; append_utf8 encodes the code point onto the latest
    // frame's text.
    base::append_utf8(of(window).queue_.latest().text, static_cast<char32_t>(code_point));
}

void InputRecorder::on_pointer_move(GLFWwindow* window, double x, double y) {
    InputRecord& record = of(window).queue_.latest();
    record.pointer_moves.push_back({static_cast<float>(x), static_cast<float>(y)});
    // A move after a leave means the pointer is back inside the window, so the flag is lowered
    // again.
    record.pointer_left = false;
}

void InputRecorder::on_pointer_enter(GLFWwindow* window, int entered) {
    // Entering sets nothing here; the next move clears pointer_left.
    if (!entered) of(window).queue_.latest().pointer_left = true;
}

void InputRecorder::on_button(GLFWwindow* window, int button, int action, int mods) {
    double x = 0.0;
    double y = 0.0;
    // The position is read when the button changes, because the frame's list of moves cannot show
    // whether the change came before or after a move.
    glfwGetCursorPos(window, &x, &y);
    // A press and a release of the left button in one poll land in two frames, because
    // frame_for_button opens a new frame when the button already changed in the latest one.
    of(window).queue_.frame_for_button(button).buttons.push_back(
        {button, action == GLFW_PRESS, modifiers_from(mods),
         PointerPosition{static_cast<float>(x), static_cast<float>(y)}});
}

void InputRecorder::on_scroll(GLFWwindow* window, double dx, double dy) {
    InputRecord& record = of(window).queue_.latest();
    // Offsets add up within a frame; two notches of dy = 1 give wheel_y = 2.
    record.wheel_x += static_cast<float>(dx);
    record.wheel_y += static_cast<float>(dy);
}

void InputRecorder::on_drop(GLFWwindow* window, int count, const char** paths) {
    InputRecord& record = of(window).queue_.latest();
    // Each path string is copied into a std::filesystem::path, since GLFW's array is valid only
    // during the callback.
    for (int i = 0; i < count; ++i) record.dropped_paths.emplace_back(paths[i]);
}

// Only the frame's last focus change is kept.
void InputRecorder::on_focus(GLFWwindow* window, int focused) { of(window).queue_.latest().focus = focused != 0; }

void InputRecorder::on_close(GLFWwindow* window) {
    // The application decides whether the window closes; GLFW's flag stays down.
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    // Whether the window actually closes is decided by the window loop, which reads this flag.
    of(window).queue_.latest().close_requested = true;
}

// These three callbacks add nothing to the queue, so they trigger a frame without counting as
// input.
void InputRecorder::on_redraw(GLFWwindow* window) { of(window).redraw_needed_ = true; }

void InputRecorder::on_resize(GLFWwindow* window, int, int) { of(window).redraw_needed_ = true; }

void InputRecorder::on_rescale(GLFWwindow* window, float, float) { of(window).redraw_needed_ = true; }

}  // namespace platform
