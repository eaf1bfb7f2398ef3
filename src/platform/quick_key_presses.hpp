#pragma once

#include <array>

namespace platform {

// GLFW 3.3 with an X input method reports a key press only when its X time is
// later than the previous press of that key, so that the copy of a press the
// input method sends back is not reported twice. Taps sent by a program can
// fall within one millisecond: the second press, and with it its release,
// would be lost. A press that comes after a release of its key is a new tap,
// so before GLFW reads the queued X events this moves such a press past the
// key's previous press.
class QuickKeyPresses {
public:
    // Call right before glfwPollEvents, on the UI thread.
    void separate_queued_presses();

private:
    std::array<unsigned long, 256> last_press_time_{};  // by X key code
    std::array<bool, 256> released_since_press_{};
};

}  // namespace platform
